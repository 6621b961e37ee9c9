#pragma once

#include "app/AssignmentEditor.h"
#include "engine/VyrMidiCtrlManager.h"

namespace vyr
{

/** The MIDI page's tree: the controller manager's commands by category with their controllers, which the user learns
    from the MIDI inputs, changes, removes or clears.

    It edits the manager's mapping set in memory, building it from the settings when no device has done so yet; the
    main window stores it. A controller is learned from what the manager hears, in the program from its enabled MIDI
    inputs, whether or not a device is attached, and in a host from the plug-in's track; while the settings are shown
    the manager runs no command. Message thread.
*/
class VyrLobbyMidiAssign final : public cmn::AssignmentEditor
{
public:
    explicit VyrLobbyMidiAssign (VyrMidiCtrlManager&);

    /** "Channel 1, CC# 11, Knob". */
    static juce::String getDescriptionForCtrl (const VyrMidiCtrl&);

    /** The mode of a controller that sends the value, given the last one learned: a value between the ends, or one
        after it from the same controller, makes a knob; 127 then 0 a switch; an end value on its own a button. */
    static std::uint8_t classifyLearnedMode (const juce::MidiMessage&, const VyrMidiCtrl* last);

    /** Puts the controller at the button's place. One that another command has is re-assigned only when told not to
        ask; otherwise the user is asked. */
    void setNewKey (ChangeButton&, const VyrMidiCtrl&, bool dontAsk);

    juce::StringArray getCommandCategories() override { return manager.getCategories(); }
    juce::Array<int> getCommandsInCategory (const juce::String& category) override;
    bool shouldCommandBeIncluded (int commandId) override;
    bool isCommandReadOnly (int commandId) override;
    juce::String getNameOfCommand (int commandId) override { return manager.getCommandName (commandId); }
    juce::StringArray getAssignmentDescriptions (int commandId) override;
    void askForNewAssignment (ChangeButton&) override;
    void removeAssignment (int commandId, int keyNum) override { mappings.removeAssignment (commandId, keyNum); }
    void resetAllAssignments() override { mappings.resetToDefaults(); }

    VyrMidiCtrlMappingSet& getMappings() const noexcept { return mappings; }

private:
    class CtrlEntryWindow;

    VyrMidiCtrlManager& manager;
    VyrMidiCtrlMappingSet& mappings;
};

} // namespace vyr
