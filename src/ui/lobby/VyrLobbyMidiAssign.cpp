#include "ui/lobby/VyrLobbyMidiAssign.h"

#include "ui/midi/ControllerTexts.h"
#include "widgets/dialogs/ModalDialogs.h"

namespace vyr
{
namespace
{

bool isBetweenEnds (int value)
{
    return value > 0 && value < maxMidiValue;
}

} // namespace

//==============================================================================
/** Shows each controller that the manager hears, which "OK" then assigns. The manager delivers on the message thread,
    so the last controller needs no guarding. The window may outlive the editor, but not the manager. */
class VyrLobbyMidiAssign::CtrlEntryWindow final : public cmn::AssignmentWindow, private VyrMidiCtrlManager::Listener
{
public:
    CtrlEntryWindow (VyrLobbyMidiAssign& editor, ChangeButton& asking)
        : AssignmentWindow (TRANS ("On your MIDI device, move the control (press & release the switch) you want to "
                                   "assign..."),
                            TRANS ("OK"), 26.0f),
          manager (editor.manager),
          button (&asking),
          commandId (asking.commandID)
    {
        manager.addListener (this);
        manager.beginLearning();
    }

    ~CtrlEntryWindow() override
    {
        manager.endLearning();
        manager.removeListener (this);
    }

    void showCtrl (const VyrMidiCtrl& ctrl)
    {
        lastCtrl = ctrl;
        hasLastCtrl = true;
        auto text = getDescriptionForCtrl (ctrl);

        if (const auto previous = manager.getOrBuildMappingSet().findCommand (ctrl.message);
            previous >= 1 && previous != commandId)
            text << "\n\n("
                 << TRANS ("Currently assigned to \"_CMDN_\"")
                        .replace ("_CMDN_", TRANS (manager.getCommandName (previous)))
                 << ")";

        getLabel().setText (text, juce::dontSendNotification);
    }

    void buttonClicked (juce::Button*) override
    {
        if (! hasLastCtrl)
            return cmn::closeModalDialogs (this, 1);

        closeAndThen (
            button.getComponent(),
            [target = button, ctrl = lastCtrl]
            {
                if (auto* changing = target.getComponent())
                    static_cast<VyrLobbyMidiAssign&> (changing->getEditor()).setNewKey (*changing, ctrl, false);
            });
    }

private:
    void midiMessageReceived (const juce::MidiMessage& message) override
    {
        if (message.isController())
            showCtrl ({ message, classifyLearnedMode (message, hasLastCtrl ? &lastCtrl : nullptr) });
    }

    void midiCommandReceived (int, int) override {}

    VyrMidiCtrl lastCtrl;
    bool hasLastCtrl = false;
    VyrMidiCtrlManager& manager;
    juce::Component::SafePointer<ChangeButton> button;
    const int commandId;
};

//==============================================================================
VyrLobbyMidiAssign::VyrLobbyMidiAssign (VyrMidiCtrlManager& controllerManager)
    : AssignmentEditor (controllerManager.getOrBuildMappingSet(),
                        { "midi_ctrls", "vyr.midi.assign.", "Clear all assignments",
                          "Adds a new MIDI controller assignment", "Click to change this MIDI controller assignment",
                          "Change this assignement", "Remove this assignement", "Clear all assignments",
                          "Are you sure you want to clear all the MIDI assignemets?", "Clear" }),
      manager (controllerManager),
      mappings (controllerManager.getOrBuildMappingSet())
{
    keepsViewPosition = true;
    opensFirstButtonOnDoubleClick = true;
}

juce::String VyrLobbyMidiAssign::getDescriptionForCtrl (const VyrMidiCtrl& ctrl)
{
    auto text = TRANS ("Channel") + " " + juce::String (getMidiChannelNumber (ctrl.message)) + ", " + "CC# "
                + juce::String (ctrl.message.getControllerNumber());

    if (const auto kind = getMidiCtrlDescription (ctrl.getKind(), false); kind.isNotEmpty())
        text << ", " << kind;

    return text;
}

std::uint8_t VyrLobbyMidiAssign::classifyLearnedMode (const juce::MidiMessage& message, const VyrMidiCtrl* last)
{
    constexpr auto knob = std::uint8_t (VyrMidiCtrl::kindKnob | 1), button = std::uint8_t (VyrMidiCtrl::kindButton | 1),
                   toggle = std::uint8_t (VyrMidiCtrl::kindSwitch | 1);
    const auto value = message.getControllerValue();

    if (isBetweenEnds (value))
        return knob;

    if (last == nullptr || last->message.getControllerNumber() != message.getControllerNumber())
        return button;

    const auto lastValue = last->message.getControllerValue();

    if (isBetweenEnds (lastValue))
        return knob;

    return value == 0 && lastValue == maxMidiValue ? toggle : button;
}

juce::Array<int> VyrLobbyMidiAssign::getCommandsInCategory (const juce::String& category)
{
    const auto ids = manager.getCommandIdsInCategory (category);
    return { ids.data(), static_cast<int> (ids.size()) };
}

bool VyrLobbyMidiAssign::shouldCommandBeIncluded (int commandId)
{
    const auto* entry = manager.getCommandEntry (commandId);
    return entry == nullptr || (entry->flags & MidiCommandEntry::hiddenFlag) == 0;
}

bool VyrLobbyMidiAssign::isCommandReadOnly (int commandId)
{
    const auto* entry = manager.getCommandEntry (commandId);
    return entry != nullptr && (entry->flags & MidiCommandEntry::readOnlyFlag) != 0;
}

juce::StringArray VyrLobbyMidiAssign::getAssignmentDescriptions (int commandId)
{
    juce::StringArray descriptions;

    for (const auto& ctrl : mappings.getControllers (commandId))
        descriptions.add (getDescriptionForCtrl (ctrl));

    return descriptions;
}

void VyrLobbyMidiAssign::askForNewAssignment (ChangeButton& button)
{
    cmn::AssignmentWindow::show (TRANS ("MIDI controller assignment"),
                                 std::make_unique<CtrlEntryWindow> (*this, button));
}

void VyrLobbyMidiAssign::setNewKey (ChangeButton& button, const VyrMidiCtrl& ctrl, bool dontAsk)
{
    if (! ctrl.message.isController())
        return;

    const auto commandId = button.commandID, keyNum = button.keyNum;
    const auto previous = mappings.findCommand (ctrl.message);

    if (previous > 0 && previous != commandId && ! dontAsk)
    {
        const auto assignedTo = TRANS ("This MIDI controller is already assigned to the command \"CMDN\"")
                                    .replace ("CMDN", getNameOfCommand (previous));
        cmn::AssignmentWindow::show (
            TRANS ("Change MIDI controller assignment"),
            cmn::AssignmentWindow::askToReassign (
                assignedTo, button,
                [ctrl] (ChangeButton& target)
                { static_cast<VyrLobbyMidiAssign&> (target.getEditor()).setNewKey (target, ctrl, true); }));
        return;
    }

    // The slot goes first: taking the controller from this very command first would move the slot's neighbour into
    // it. A controller is one whatever its mode, so it leaves every command in every mode.
    if (keyNum >= 0)
        mappings.removeAssignment (commandId, keyNum);

    mappings.removeController (ctrl.message);
    mappings.assignController (commandId, ctrl, keyNum);
}

} // namespace vyr
