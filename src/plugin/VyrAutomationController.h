#pragma once

#include "engine/VyrDeviceManager.h"
#include "plugin/AutomationController.h"

namespace vyr
{

/** The plug-in's host parameters: the input level, sixteen knobs that each preset binds as it likes, and the output
    level. It keeps them and the processor in step, in both directions. Threads as for cmn::AutomationController. */
class VyrAutomationController : private VyrDeviceManagerListener, private cmn::AutomationController::Listener
{
public:
    static constexpr int numKnobs = 16;

    explicit VyrAutomationController (VyrDeviceManager&);
    ~VyrAutomationController() override;

    void applyHostChanges() { controller.applyHostChanges(); }

    /** See cmn::AutomationController::restore(). */
    void restore (const std::function<void()>& restoreState) { controller.restore (restoreState); }

    /** Sends the host the levels and every knob that the current preset binds. */
    void updateHost();

    /** Every knob for the host's project: as the host sees it, or as the current preset has it where it binds it. */
    std::vector<float> getKnobs() const;

    /** Gives the host back the knobs of its project: those that the current preset binds follow it again at the
        next updateHost(). */
    void restoreKnobs (std::span<const float>);

    // Knobs count from 0 here, and from 1 in their ids and names.
    static juce::String makeKnobId (int knob) { return "knob" + juce::String (knob + 1); }
    static juce::String makeKnobName (int knob) { return "Param " + juce::String (knob + 1); }
    static int parseKnobIndex (const juce::String& id);

    static juce::String formatValue (float value, int maximumLength);

private:
    std::vector<cmn::AutomationTarget> getAutomationTargets();

    void automationParameterChanged (const juce::String& id, float value) override;

    void deviceOpened() override { updateHost(); }
    void inputGainChanged (VyrDeviceManager&, double) override { updateLevels(); }
    void outputGainChanged (VyrDeviceManager&, double) override { updateLevels(); }
    void presetChanged (VyrDeviceManager&, ChangeFlags) override;

    void updateLevels();
    void updateKnobs();

    VyrDeviceManager& processor;
    cmn::AutomationController controller;
};

} // namespace vyr
