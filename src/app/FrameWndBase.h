#pragma once

#include "app/ClientWndBase.h"

#include <optional>

namespace cmn
{

/** The program's top-level window, with the native title bar, around a client window that it shares but does not own
    as a component. It takes its place from "wnd.pos" when it opens, keeping its title bar and border on the display,
    and writes it back when it goes. Message thread.
*/
class FrameWndBase : public juce::DocumentWindow, private juce::Timer
{
public:
    /** Builds the window, places it and shows it. */
    FrameWndBase (const juce::String& title, std::shared_ptr<ClientWndBase> client);

    /** Stores the window's state and lets go of the client. */
    ~FrameWndBase() override;

    const std::shared_ptr<ClientWndBase>& getClient() const noexcept { return client; }

    /** "fs " when maximised, then the normal bounds: for example "fs 120 80 1366 768". */
    juce::String getStateText();

    struct StoredPlace
    {
        bool maximised = false;
        std::optional<juce::Rectangle<int>> bounds; ///< when exactly four numbers give a positive size
        std::optional<juce::BorderSize<int>> frame; ///< the window manager's, when the text carries all four sides
    };

    /** Reads a "wnd.pos" text, which may carry JUCE's " frame ..." suffix. */
    static StoredPlace parseStateText (const juce::String&);

    /** Pulls a rectangle that lies almost wholly off the displays onto the nearest one. */
    static juce::Rectangle<int> fitOntoDisplays (juce::Rectangle<int>);

    /** Shrinks a rectangle to the area's size where it is larger, and moves it into the area. */
    static juce::Rectangle<int> fitIntoArea (juce::Rectangle<int> outer, juce::Rectangle<int> area);

    void paint (juce::Graphics&) override;
    void activeWindowStatusChanged() override;
    void closeButtonPressed() override;

private:
    void placeFromStoredState (const StoredPlace&);
    void applyWindowIcon();
    void setResizeLimitsFromDisplay();
    void rememberNormalBounds (juce::Rectangle<int>);

    /** The window manager tells the size of its frame only once the window is up: until then, and for a few seconds
        at most, this waits for it and then keeps the whole frame on the display. */
    void timerCallback() override;
    bool fitFrameOntoDisplay();

    int framePolls = 0;

    std::shared_ptr<ClientWndBase> client;

    JUCE_DECLARE_NON_COPYABLE (FrameWndBase)
};

} // namespace cmn
