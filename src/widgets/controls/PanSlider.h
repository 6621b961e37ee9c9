#pragma once

#include "widgets/controls/CenteredRotarySlider.h"
#include "widgets/controls/ValueBubble.h"

namespace cmn
{

/** A balance knob from -100 (left) to 100 (right) in whole steps. */
class PanSlider : public CenteredRotarySlider
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;

        virtual void panSliderValueChanged (PanSlider*, float value) = 0;
        virtual void panSliderDragStarted (PanSlider*, float /*startValue*/) {}
        virtual void panSliderDragEnded (PanSlider*, float /*startValue*/, float /*endValue*/) {}
    };

    PanSlider();

    ValueBubble valueBubble { *this };

    void addListener (Listener*);
    void removeListener (Listener* listener) { listeners.remove (listener); }

    /** Tells no listener. */
    void setPan (float value) { setValue (value, juce::dontSendNotification); }
    float getPan() const { return (float) getValue(); }

    juce::String getTextFromValue (double) override;
    juce::Colour getValueColour (bool highlighted) const override;

private:
    float dragStartValue = 0.0f;
    juce::ListenerList<Listener> listeners;
};

} // namespace cmn
