#pragma once

#include "widgets/controls/ValueBubble.h"
#include "widgets/meters/FaderTaper.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace cmn
{

/** A fader that lies over a level meter and paints little but its thumb. Its value is the position, from 0 to 1; its
    texts and its listeners deal in decibels. A double click returns it to 0 dB.
*/
class GainSlider : public juce::Slider
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;

        virtual void gainSliderValueChanged (GainSlider*, float /*gainDb*/) {}
        virtual void gainSliderDragStarted (GainSlider*, float /*startDb*/) {}
        virtual void gainSliderDragEnded (GainSlider*, float /*startDb*/, float /*endDb*/) {}
    };

    GainSlider (bool horizontal, const juce::String& name, FaderTaper);

    const FaderTaper taper;
    ValueBubble valueBubble { *this };

    /** Optional replacements for the thumb's thickness in pixels and for its painting. */
    std::function<float (juce::Slider&)> thumbSizeHook;
    std::function<void (juce::Graphics&, bool vertical, juce::Rectangle<float>& thumb, bool enabled,
                        bool draggingOutline, bool mouseOver, bool draggingFill)>
        thumbPaintHook;

    float getGainDb() const { return (float) taper.gainToDb (getValue()); }

    /** Tells no listener. */
    void setGainDb (float level) { setValue (taper.dbToGain (level), juce::dontSendNotification); }

    void addListener (Listener*);
    void removeListener (Listener* listener) { listeners.remove (listener); }

    float getThumbSize();
    static void paintDefaultThumb (juce::Graphics&, juce::Rectangle<float> thumb, bool enabled, bool draggingOutline,
                                   bool mouseOver, bool draggingFill);

    juce::String getTextFromValue (double) override;
    double snapValue (double, DragMode) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    float dragStartDb = 0.0f;
    juce::ListenerList<Listener> listeners;
};

} // namespace cmn
