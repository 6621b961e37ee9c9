#pragma once

#include "base/ResourceImage.h"
#include "widgets/look/SliderLayoutProvider.h"

namespace vyr
{

class PopupDisplayComponent;

/** The knob, or with the style LinearVertical the fader, of a numeric parameter.

    It has a value box beside it, or a bubble that shows the value while it is turned. Dragging with Ctrl or Alt is the
    fine adjustment. A drag, a wheel step and an entry in the value box are each one gesture. Message thread.
*/
class VyrParamNumControl : public juce::Slider, public cmn::SliderLayoutProvider
{
public:
    /** The slider goes on working after these calls, so one that wants the control deleted posts that. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void numControlValueChanged (VyrParamNumControl&) = 0;
        virtual void numControlDragStarted (VyrParamNumControl&) {}
        virtual void numControlDragEnded (VyrParamNumControl&) {}
    };

    VyrParamNumControl();
    ~VyrParamNumControl() override;

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    /** From 0 at the minimum to 1 at the maximum. */
    double getPosition() const;

    /** Shows the value box, at the right. The factors are its size in letters "W" of the font. */
    void setTextBoxFont (const juce::Font&, float widthFactor, float heightFactor);
    void hideTextBox();
    void hideTextBoxSuffix();

    /** Whether a press opens the bubble, and inside which component. Without one it is a window. */
    void setPopupDisplayEnabled (bool enabled, juce::Component* host);
    void closePopup();

    virtual juce::String getTextFromValue (double value, bool withSuffix);
    juce::String getTextFromValue (double value) override { return getTextFromValue (value, textBoxShowsSuffix); }
    double getValueFromText (const juce::String&) override;

    void setTooltip (const juce::String&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    /** Of the lit arc. A transparent one stands for the default. */
    juce::Colour arcColour;

    /** The arc grows from the top. */
    bool bipolar = false;

    /** Whole numbers are shown, and typed, one higher than they are. */
    bool oneBasedDisplay = false;

    /** The name of a value that has one, such as a note length; empty for the others, which show their number. */
    std::function<juce::String (double value)> nameOfValue;

    /** Returns whether it has painted the control. */
    std::function<bool (juce::Graphics&)> paintHook;

    int popupHideDelayMs = 2000;
    juce::Colour popupOutlineColour; ///< Used if it is opaque.
    float popupOutlineThickness = 1.0f;

private:
    SliderLayout getSliderLayout() const override;
    std::unique_ptr<juce::Label> createTextBox() override;
    void startedDragging() override;
    void stoppedDragging() override;
    juce::Colour getLitColour() const;

    const cmn::ResourceImage face;
    juce::ListenerList<Listener> listeners;

    SafePointer<juce::Label> textBox;
    juce::Font textBoxFont;
    bool textBoxShowsSuffix = true, pressWasPassedOn = false, popupEnabled = false;

    SafePointer<juce::Component> popupHost;
    std::unique_ptr<PopupDisplayComponent> popup;
};

} // namespace vyr
