#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vyr
{

class VyrParamNumControl;

/** The bubble that shows a knob's value while it is turned and a little longer. A new value can be typed into it. */
class PopupDisplayComponent final : public juce::BubbleComponent, private juce::Timer, private juce::Value::Listener
{
public:
    /** Appears inside the host, or without one as a window. */
    PopupDisplayComponent (VyrParamNumControl& owner, juce::Component* host);
    ~PopupDisplayComponent() override;

    /** Starts the time after which the owner closes it. */
    void hideLater();

    void paint (juce::Graphics&) override;
    void resized() override;
    bool canModalEventBeSentToComponent (const juce::Component*) override;

private:
    void getContentSize (int& width, int& height) override;
    void paintContent (juce::Graphics&, int, int) override {}
    void valueChanged (juce::Value&) override { showValue(); }
    void timerCallback() override;

    void setUpLabel();
    void showValue();

    VyrParamNumControl& owner;
    juce::Value value;
    juce::Label label;
};

} // namespace vyr
