#include "e2e/StandaloneFixture.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace test
{

std::optional<juce::Rectangle<int>> Standalone::getOuterBounds()
{
    const auto id =
        xdotoolOutput ("search --onlyvisible --name ^Korvane.Vorda").upToFirstOccurrenceOf ("\n", false, false);

    if (id.isEmpty() || ! id.containsOnly ("0123456789"))
        return std::nullopt;

    auto* display = XOpenDisplay (nullptr);
    const auto window = (Window) id.getLargeIntValue();
    std::optional<juce::Rectangle<int>> outer;
    XWindowAttributes attributes {};
    Window child = 0;
    int x = 0, y = 0;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;

    // The extents are left, right, top and bottom.
    if (XGetWindowAttributes (display, window, &attributes) != 0
        && XTranslateCoordinates (display, window, DefaultRootWindow (display), 0, 0, &x, &y, &child) != 0
        && XGetWindowProperty (display, window, XInternAtom (display, "_NET_FRAME_EXTENTS", True), 0, 4, False,
                               XA_CARDINAL, &type, &format, &count, &left, &data)
               == Success
        && data != nullptr && count == 4 && format == 32)
    {
        const auto* extents = reinterpret_cast<const long*> (data);
        outer = juce::Rectangle<int> (x - (int) extents[0], y - (int) extents[2],
                                      attributes.width + (int) (extents[0] + extents[1]),
                                      attributes.height + (int) (extents[2] + extents[3]));
    }

    if (data != nullptr)
        XFree (data);

    XCloseDisplay (display);
    return outer;
}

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
