#include "support/Screen.h"

#include <X11/Xutil.h>

namespace test
{

ScopedLook::ScopedLook (std::unique_ptr<cmn::BaseLookAndFeel> lookToOwn) : look (std::move (lookToOwn))
{
    look->updateMenuColours();
    juce::LookAndFeel::setDefaultLookAndFeel (look.get());
}

ScopedLook::~ScopedLook()
{
    juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
    handleScreenEvents();

    // JUCE crashes at exit if the picture of a drag is still fading, as it closes the display first.
    juce::Desktop::getInstance().getAnimator().cancelAllAnimations (false);
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

TestWindow::TestWindow (juce::Rectangle<int> screenBounds)
{
    // Wherever the last test has left the pointer, it lights nothing up in this one.
    moveMouse (juce::Point<int>());

    setOpaque (true);
    setWantsKeyboardFocus (true);
    setBounds (screenBounds);
    addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
    setVisible (true);

    const auto takeFocus = [this]
    {
        toFront (true);
        handleScreenEvents();
        return hasKeyboardFocus (true) && knowsItsPlace (*this);
    };

    if (! waitUntil (takeFocus))
        throw std::runtime_error ("The window does not get the keyboard focus");
}

void TestWindow::add (juce::Component& child, juce::Rectangle<int> bounds)
{
    addAndMakeVisible (child);
    child.setBounds (bounds);
}

void TestWindow::paint (juce::Graphics& g)
{
    g.fillAll (cmn::currentLookAndFeel().windowBackgroundColour);
}

WindowManager::WindowManager()
{
    // It runs the command once it manages the screen.
    char ready = 0;

    if (! process.start (juce::StringArray { "openbox", "--sm-disable", "--startup", "echo" },
                         juce::ChildProcess::wantStdOut)
        || process.readProcessOutput (&ready, 1) != 1)
        throw std::runtime_error ("openbox did not start: run scripts/setup");
}

juce::Button& findButton (const juce::Component& root, const juce::String& text)
{
    for (auto* button : findAll<juce::Button> (root))
        if (button->getButtonText() == text || button->getTooltip() == text)
            return *button;

    throw std::runtime_error ("No button \"" + text.toStdString() + "\"");
}

juce::Image takeSnapshot (juce::Component& component, const juce::String& name)
{
    return saveSnapshot (component.createComponentSnapshot (component.getLocalBounds()), name);
}

juce::Image saveSnapshot (const juce::Image& image, const juce::String& name)
{
    const auto folder = juce::SystemStats::getEnvironmentVariable ("VORDA_SNAPSHOTS", {});

    if (name.isNotEmpty() && folder.isNotEmpty())
    {
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (folder).getChildFile (name + ".png");
        juce::MemoryOutputStream png;

        if (! juce::PNGImageFormat().writeImageToStream (image, png) || ! file.create()
            || ! file.replaceWithData (png.getData(), png.getDataSize()))
            throw std::runtime_error ("Cannot write " + file.getFullPathName().toStdString());
    }

    return image;
}

juce::Image grabScreen (juce::Rectangle<int> area, const juce::String& name)
{
    auto* const display = XOpenDisplay (nullptr);

    if (display == nullptr)
        throw std::runtime_error ("No display to grab");

    juce::Image image (juce::Image::RGB, area.getWidth(), area.getHeight(), false);

    if (auto* const grabbed = XGetImage (display, DefaultRootWindow (display), area.getX(), area.getY(),
                                         (unsigned) area.getWidth(), (unsigned) area.getHeight(), AllPlanes, ZPixmap))
    {
        juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);

        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
            {
                const auto rgb = XGetPixel (grabbed, x, y);
                pixels.setPixelColour (
                    x, y, juce::Colour ((juce::uint8) (rgb >> 16), (juce::uint8) (rgb >> 8), (juce::uint8) rgb));
            }

        XDestroyImage (grabbed);
    }

    XCloseDisplay (display);
    return saveSnapshot (image, name);
}

int countPixels (const juce::Image& image, juce::Colour colour)
{
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    int count = 0;

    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            count += pixels.getPixelColour (x, y) == colour ? 1 : 0;

    return count;
}

} // namespace test
