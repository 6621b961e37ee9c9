#pragma once

#include "ui/params/ParamEditorHost.h"

namespace vyr
{

/** The small lamp on a parameter editor, or on the effect's on/off switch, that names what drives it: "C" and the
    number of the Control in controller mode, "A" and the number of the automation knob otherwise. A click opens the
    preset's controller assignment at that parameter. Message thread.
*/
class VyrControlledLed final : public ControllerLed
{
public:
    /** The position may be VyrEffectInfo::onOffPosition. */
    VyrControlledLed (std::shared_ptr<VyrEffectInfo>, int paramPosition, bool controllerMode = true);

    /** Takes the number and the tooltip from the effect's list. When the entry has gone, the number stays and the
        tooltip goes. */
    void updateState() override;

    int getShownNumber() const noexcept { return shownNumber; }
    juce::String getLabel() const;
    juce::Colour getLabelColour (bool highlighted, bool down) const;

    /** Whether the list holds the position. */
    static bool isControlled (const VyrEffectInfo&, int paramPosition, bool controllerMode = true);

private:
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
    void openAssignment();
    AssignmentList getList() const noexcept;

    std::shared_ptr<VyrEffectInfo> effect;
    const int paramIndex;
    const bool controllerMode;
    int shownNumber = 0;
};

} // namespace vyr
