#pragma once

#include "ui/panels/EffectPanelHost.h"
#include "ui/params/ParamEditorHost.h"
#include "widgets/controls/SwitchButton.h"

namespace vyr
{

/** The footswitch of the selected effect, with its lamp below it and, while its on/off is bound to a controller or to
    a host's knob, a LED for each, the controller's first.

    A click toggles it and runs the page's change action, which makes the switch an undoable edit; setOn() shows a
    stored state without running it. Every change of state is broadcast, so that a graphic panel can mirror it. A right
    click opens the page's context menu. Message thread.
*/
class VyrEffectOnOffButton final : public juce::Component, public EffectOnOffSwitch, private juce::Button::Listener
{
public:
    /** The host makes the LEDs; it outlives the button. */
    explicit VyrEffectOnOffButton (ParamEditorHost&);
    ~VyrEffectOnOffButton() override;

    /** Runs after each click of the user's, once the state has changed. */
    std::function<void()> changeAction;

    void setEffect (std::shared_ptr<VyrEffectInfo> record) { effect = std::move (record); }
    const std::shared_ptr<VyrEffectInfo>& getEffect() const noexcept { return effect; }

    void setOn (bool on, juce::NotificationType);
    bool isOn() const override { return onOffSwitch.getToggleState(); }
    void flipByUser() override;

    void setSwitchTooltip (const juce::String& text) { onOffSwitch.setTooltip (text); }

    /** Shows a LED for each binding of the effect's on/off that the host gives one for, and lays out again. */
    void updateControllerLed();

    /** Where the switch was placed; empty without a picture or room. */
    juce::Rectangle<int> getSwitchBounds() const noexcept { return switchBounds; }
    juce::Button& getSwitch() noexcept { return onOffSwitch; }
    const ControllerLed* getControllerLed() const noexcept { return controllerLed.get(); }
    const ControllerLed* getAutomationLed() const noexcept { return automationLed.get(); }

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    /** The footswitch picture holds these frames, top to bottom; the lamp's holds on above off. */
    enum SwitchFrame
    {
        onFrame = 0,
        offFrame = 3,
        numSwitchFrames = 6
    };

    /** The frame of the footswitch picture for a state, pointer and press. */
    static int getSwitchFrame (bool on, bool highlighted, bool down) noexcept;

private:
    class OnOffButton final : public cmn::SwitchButton
    {
    public:
        explicit OnOffButton (VyrEffectOnOffButton& owner);
        void mouseDown (const juce::MouseEvent&) override;

    private:
        void paintButton (juce::Graphics&, bool highlighted, bool down) override;
        VyrEffectOnOffButton& owner;
    };

    void buttonClicked (juce::Button*) override;
    void paintSwitch (juce::Graphics&, bool highlighted, bool down);

    ParamEditorHost& ledHost;
    std::shared_ptr<VyrEffectInfo> effect;
    OnOffButton onOffSwitch { *this };
    juce::Image switchImage, lampImage;
    juce::Rectangle<int> switchFrame, switchBounds;
    std::unique_ptr<ControllerLed> controllerLed, automationLed;
};

} // namespace vyr
