#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace cmn
{

/** The strip under the recording history's toolbar that shows how far the preview has played; a click in it asks to
    play on from there. Message thread.
*/
class PlayingProgress : public juce::Component
{
public:
    /** From 0 to 100; below 1 the strip is empty, and below 0 it takes no clicks. */
    void setPercent (int value);
    int getPercent() const noexcept { return percent; }

    /** Called with the clicked place as a proportion of the strip's width. */
    std::function<void (double proportion)> onSeek;

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;

private:
    int percent = -1;
};

} // namespace cmn
