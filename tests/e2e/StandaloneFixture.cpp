#include "e2e/StandaloneFixture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace test
{

juce::MemoryBlock Standalone::getWindowPixels (const juce::String& windowId, juce::Rectangle<int> area)
{
    auto* display = XOpenDisplay (nullptr);
    juce::MemoryBlock pixels;

    if (auto* ximage = XGetImage (display, (Window) windowId.getLargeIntValue(), area.getX(), area.getY(),
                                  (unsigned) area.getWidth(), (unsigned) area.getHeight(), AllPlanes, ZPixmap))
    {
        pixels.append (ximage->data, (size_t) (ximage->bytes_per_line * ximage->height));
        XDestroyImage (ximage);
    }

    XCloseDisplay (display);
    return pixels;
}

void Standalone::takeScreenSnapshot (const juce::String& name)
{
    const auto folder = juce::SystemStats::getEnvironmentVariable ("VORDA_SNAPSHOTS", {});

    if (! juce::File::isAbsolutePath (folder))
        return;

    auto* display = XOpenDisplay (nullptr);
    const auto root = DefaultRootWindow (display);
    XWindowAttributes attributes {};
    XGetWindowAttributes (display, root, &attributes);
    auto* ximage =
        XGetImage (display, root, 0, 0, (unsigned) attributes.width, (unsigned) attributes.height, AllPlanes, ZPixmap);
    juce::Image image (juce::Image::RGB, attributes.width, attributes.height, false);

    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x)
        {
            const auto pixel = XGetPixel (ximage, x, y);
            image.setPixelAt (
                x, y, juce::Colour ((juce::uint8) (pixel >> 16), (juce::uint8) (pixel >> 8), (juce::uint8) pixel));
        }

    XDestroyImage (ximage);
    XCloseDisplay (display);

    juce::FileOutputStream stream (juce::File (folder).getChildFile (name + ".png"));
    stream.setPosition (0);
    stream.truncate();
    juce::PNGImageFormat().writeImageToStream (image, stream);
}

} // namespace test
