#pragma once

#include "ui/panels/VyrEffectEditor.h"

namespace vyr
{

/** The two-channel head: a switch of its own for the channel, whose lamp shows the channel while the amplifier is on.
    The channel is the first parameter, which has no control on the picture.
*/
class VyrFourteenAmpEditor final : public VyrEffectEditor
{
public:
    using VyrEffectEditor::VyrEffectEditor;

private:
    void createParamControls() override;
    void refreshParts() override;
    int getButtonFrameIndex (const ImageStripeButton&, bool isDown, bool isOn) const override;

    bool isChannelSwitchOn() const { return channelSwitch != nullptr && channelSwitch->getToggleState(); }
    void switchChannel();

    ImageStripeButton* channelSwitch = nullptr;
};

} // namespace vyr
