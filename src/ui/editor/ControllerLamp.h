#pragma once

#include "ui/params/ParamEditorHost.h"

namespace vyr
{

/** The small light beside a control whose parameter, or whose effect's on/off, a MIDI controller moves. Its tooltip
    names the controller. Message thread.
*/
class ControllerLamp final : public ControllerLed
{
public:
    /** The position may be VyrEffectInfo::onOffPosition. */
    ControllerLamp (std::shared_ptr<VyrEffectInfo>, int paramPosition);

    void updateState() override;

    /** Whether the effect's list of controllers holds the position. */
    static bool isControlled (const VyrEffectInfo&, int paramPosition);

private:
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

    std::weak_ptr<VyrEffectInfo> effect;
    const int position;
};

} // namespace vyr
