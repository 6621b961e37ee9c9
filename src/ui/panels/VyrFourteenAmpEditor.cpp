#include "ui/panels/VyrFourteenAmpEditor.h"

namespace vyr
{

namespace
{
constexpr int channelPosition = 0;

// The frames of the lamp, by the channel switch.
constexpr int lampOut = 0, lampSwitchOn = 1, lampSwitchOff = 2;
} // namespace

void VyrFourteenAmpEditor::createParamControls()
{
    VyrEffectEditor::createParamControls();
    channelSwitch =
        addButton (layout.find (panels::PlaceRole::channel), juce::translate ("Channel"), [this] { switchChannel(); });
}

void VyrFourteenAmpEditor::refreshParts()
{
    if (channelSwitch != nullptr)
        channelSwitch->setToggleState (getStepAt (channelPosition) > 0, juce::dontSendNotification);

    repaint();
}

void VyrFourteenAmpEditor::switchChannel()
{
    const auto step = isChannelSwitchOn() ? 0 : 1;

    if (getEditors().empty())
        channelSwitch->setToggleState (step > 0, juce::dontSendNotification);
    else
        getEditors()[(size_t) channelPosition]->setIntValueAsEdit (step);

    refreshParts();
}

int VyrFourteenAmpEditor::getButtonFrameIndex (const ImageStripeButton& button, bool isDown, bool isOn) const
{
    if (button.getPlace().role != panels::PlaceRole::lamp || channelSwitch == nullptr)
        return VyrEffectEditor::getButtonFrameIndex (button, isDown, isOn);

    if (! isDown && ! isOn)
        return lampOut;

    return isChannelSwitchOn() ? lampSwitchOn : lampSwitchOff;
}

} // namespace vyr
