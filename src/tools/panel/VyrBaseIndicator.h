#pragma once

#include "widgets/meters/IndicatorMaskedDigits.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vyr
{

/** The base of the practice tools' time displays: a dark strip of segment digits laid out along a mask.

    A derived indicator sets the masks and the digit values in its constructor, keeps the value it shows, and turns it
    into digits in updateDigits, under digitsLock, before it asks for a repaint with triggerAsyncUpdate. The values may
    be set from any thread; the masks, the layout and the painting belong to the message thread.
*/
class VyrBaseIndicator : public juce::Component, public juce::AsyncUpdater, public juce::SettableTooltipClient
{
public:
    VyrBaseIndicator();
    ~VyrBaseIndicator() override;

    /** Sets the colours, the slant, the spacing and the margins. Neither rebuilds the digits nor repaints. */
    void lookAndFeelChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override {}

    /** Turns the shown value into digitValues and requests a repaint. */
    virtual void updateDigits() = 0;

    /** The part of the owner's rectangle that the indicator should take: its digits with the margins, centred. Empty
        for an empty rectangle. The digits are laid out on the first call with a non-empty rectangle.
    */
    juce::Rectangle<int> getDigitsArea (juce::Rectangle<int> bounds);

    /** The mask "--:--" filled from whole seconds; the minutes wrap after 59:59. */
    static void fillMinutesAndSeconds (std::vector<int>& digits, int seconds);

    static constexpr const char* minutesMask = "--:--";

protected:
    void handleAsyncUpdate() override { repaint(); }

    juce::Colour digitsColour, backgroundTopColour, backgroundBottomColour;
    float spacingRatio = 0.2f;
    float slantDegrees = 0.0f;
    int horizontalMargin = 0, verticalMargin = 0;

    juce::String currentMask { minutesMask }, referenceMask { minutesMask };

    std::vector<int> digitValues;
    juce::CriticalSection digitsLock;

    std::unique_ptr<cmn::IndicatorMaskedDigits> digitsRenderer;

private:
    JUCE_DECLARE_NON_COPYABLE (VyrBaseIndicator)
};

/** The looper's, the recorder's and the audition's elapsed time in minutes and seconds. */
class VyrSecondsIndicator : public VyrBaseIndicator
{
public:
    VyrSecondsIndicator();

    /** Repaints only when the value changed. Any thread. */
    void setSeconds (int);
    int getSeconds() const noexcept { return seconds; }

    void updateDigits() override;

private:
    std::atomic<int> seconds { 0 };
};

} // namespace vyr
