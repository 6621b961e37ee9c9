#include "app/LobbyKeyMappingPage.h"
#include "base/VyrCommands.h"
#include "support/Presets.h"
#include "ui/editor/VyrEditorManager.h"
#include "ui/lobby/ProductLobby.h"
#include "ui/lobby/VyrLobbyMidiAssign.h"
#include "ui/lobby/VyrLobbyMidiSetupPage.h"
#include "ui/midi/VyrPresetAutoComp.h"
#include "widgets/dialogs/CallOutDialog.h"
#include "widgets/dialogs/FullClientDialog.h"

#include <gmock/gmock.h>

namespace
{
using cmn::AssignmentEditor;
using testing::ElementsAre;
using vyr::VyrLobbyMidiAssign;
using vyr::VyrMidiCtrl;
using vyr::MidiCommand::Id;

VyrMidiCtrl makeCtrl (int number, std::uint8_t mode, int channel = 1)
{
    return { juce::MidiMessage::controllerEvent (channel, number, 0), mode };
}

std::vector<std::pair<int, int>> describe (const std::vector<VyrMidiCtrl>& controllers)
{
    std::vector<std::pair<int, int>> numbersAndModes;

    for (const auto& ctrl : controllers)
        numbersAndModes.emplace_back (ctrl.message.getControllerNumber(), ctrl.mode);

    return numbersAndModes;
}

std::vector<juce::KeyPress> toVector (const juce::Array<juce::KeyPress>& keys)
{
    return { keys.begin(), keys.end() };
}

struct AssignmentPages : test::ProductLobby
{
    std::shared_ptr<vyr::VyrLobbyView> openTallLobby (int pageId)
    {
        auto lobby = openLobby (pageId);
        lobby->setBounds (0, 0, 1100, 3000);
        test::deliverPostedMessages();
        return lobby;
    }

    static AssignmentEditor::ChangeButton& findButton (const juce::Component& editor, int commandId, int keyNum)
    {
        for (auto* button : test::findAll<AssignmentEditor::ChangeButton> (editor))
            if (button->commandID == commandId && button->keyNum == keyNum)
                return *button;

        throw std::runtime_error ("No such button");
    }

    /** The small window on top, once the dialog that holds it has come up. */
    static cmn::AssignmentWindow& waitForWindow()
    {
        auto& dialog = test::waitForModal<cmn::FullClientDialog>();
        return test::find<cmn::AssignmentWindow> (dialog);
    }

    /** The question that follows the window 100 ms after its "OK". */
    static cmn::AssignmentWindow& waitForQuestionAfter (cmn::AssignmentWindow& window)
    {
        const juce::Component::SafePointer<juce::Component> asking (&window);
        window.buttonClicked (&window.getButton());
        EXPECT_TRUE (test::waitUntil ([&] { return asking == nullptr; }));
        return waitForWindow();
    }

    /** "OK" or "Re-assign", and the 100 ms after it. */
    static void confirm (cmn::AssignmentWindow& window, std::function<bool()> done)
    {
        window.buttonClicked (&window.getButton());
        EXPECT_TRUE (test::waitUntil (std::move (done)));
    }

    void sendControllers (int number, std::initializer_list<int> values)
    {
        for (const auto value : values)
            midi().handleIncomingMidiMessage (nullptr, juce::MidiMessage::controllerEvent (1, number, value));
    }

    void openDevice()
    {
        processor->openDevice (false);
        ASSERT_TRUE (test::waitUntil ([&] { return processor->isDeviceOpen(); }));
    }

    vyr::VyrMidiCtrlManager& midi() { return *app->getAppAdapter().getMidiCtrlManager(); }
    juce::KeyPressMappingSet& keys() { return *app->getCommandManager().getKeyMappings(); }
};

TEST (MidiLearning, TellsKnobsSwitchesAndButtonsApartByWhatTheySend)
{
    struct Case
    {
        std::vector<int> values;
        std::uint8_t mode;
    };

    const Case cases[] {
        { { 0, 10, 64, 127 }, VyrMidiCtrl::kindKnob | 1 }, // a fader sweep
        { { 127, 0 }, VyrMidiCtrl::kindSwitch | 1 },       // a pedal switch, pressed and let go
        { { 127 }, VyrMidiCtrl::kindButton | 1 },          // a button that only sends its press
        { { 127, 127 }, VyrMidiCtrl::kindButton | 1 },     //
        { { 0 }, VyrMidiCtrl::kindButton | 1 },            //
        { { 50, 127 }, VyrMidiCtrl::kindKnob | 1 },        // a fader stopped at an end
        { { 50, 0 }, VyrMidiCtrl::kindKnob | 1 },          //
    };

    for (const auto& [values, mode] : cases)
    {
        std::optional<VyrMidiCtrl> last;

        for (const auto value : values)
        {
            const auto message = juce::MidiMessage::controllerEvent (1, 7, value);
            last = VyrMidiCtrl { message, VyrLobbyMidiAssign::classifyLearnedMode (message, last ? &*last : nullptr) };
        }

        EXPECT_EQ (last->mode, mode) << "after " << values.size() << " values";
    }

    const auto other = juce::MidiMessage::controllerEvent (1, 8, 127);
    const VyrMidiCtrl lastOfAnother { juce::MidiMessage::controllerEvent (1, 7, 64), VyrMidiCtrl::kindKnob | 1 };
    EXPECT_EQ (VyrLobbyMidiAssign::classifyLearnedMode (other, &lastOfAnother), VyrMidiCtrl::kindButton | 1);

    EXPECT_EQ (VyrLobbyMidiAssign::getDescriptionForCtrl (makeCtrl (11, VyrMidiCtrl::kindKnob | 1)),
               "Channel 1, CC# 11, Knob");
    EXPECT_EQ (VyrLobbyMidiAssign::getDescriptionForCtrl (makeCtrl (64, VyrMidiCtrl::kindSwitch | 1, 16)),
               "Channel 16, CC# 64, Switch");
}

TEST_F (AssignmentPages, TheMidiPageBuildsTheMappingsWhenNoDeviceHasYet)
{
    ASSERT_EQ (midi().getMappingSet(), nullptr);
    auto lobby = openTallLobby (vyr::VyrLobbyMidiSetupPage::midiPageId);
    EXPECT_EQ (lobby->getCurrentPage()->getName(), "MIDI");
    ASSERT_NE (midi().getMappingSet(), nullptr);
    EXPECT_NO_THROW (findButton (*lobby, Id::nextPreset, -1));
}

TEST_F (AssignmentPages, ALearnedFootSwitchStepsPresetsAfterARestart)
{
    openDevice();
    auto lobby = openTallLobby (vyr::VyrLobbyMidiSetupPage::midiPageId);
    auto& mappings = *midi().getMappingSet();

    findButton (*lobby, Id::nextPreset, -1).triggerClick();
    auto& window = waitForWindow();
    const auto prompt = window.getLabel().getText();

    juce::MidiMessage notOne = juce::MidiMessage::noteOn (1, 60, 0.5f);
    midi().handleIncomingMidiMessage (nullptr, notOne);
    sendControllers (64, { 127, 0 });
    EXPECT_TRUE (test::waitUntil ([&] { return window.getLabel().getText() == "Channel 1, CC# 64, Switch"; }))
        << window.getLabel().getText() << " after " << prompt;
    EXPECT_EQ (processor->getCurrentPresetIndex(), 0) << "no command runs while the settings are shown";

    confirm (window, [&] { return mappings.hasControllers (Id::nextPreset); });
    EXPECT_THAT (describe (mappings.getControllers (Id::nextPreset)), ElementsAre (std::pair (64, 0x21)));
    lobby = nullptr;

    restart();
    openDevice();
    const auto first = processor->getCurrentPresetIndex();
    sendControllers (64, { 127, 0, 127, 0 });
    EXPECT_TRUE (test::waitUntil ([&] { return processor->getCurrentPresetIndex() == first + 2; }))
        << processor->getCurrentPresetIndex();
}

TEST_F (AssignmentPages, ControllersAreLearnedWithNoDeviceAttached)
{
    auto lobby = openTallLobby (vyr::VyrLobbyMidiSetupPage::midiPageId);
    findButton (*lobby, Id::previousPreset, -1).triggerClick();
    auto& window = waitForWindow();

    sendControllers (21, { 0, 40, 90 });
    EXPECT_TRUE (test::waitUntil ([&] { return window.getLabel().getText() == "Channel 1, CC# 21, Knob"; }))
        << window.getLabel().getText();

    auto& mappings = *midi().getMappingSet();
    confirm (window, [&] { return mappings.hasControllers (Id::previousPreset); });
    EXPECT_THAT (describe (mappings.getControllers (Id::previousPreset)), ElementsAre (std::pair (21, 0x01)));
}

TEST_F (AssignmentPages, ControllersOfAnotherCommandMoveOnlyAfterAskingAndInAnyMode)
{
    openDevice();
    auto& mappings = *midi().getMappingSet();
    mappings.assignController (Id::previousPreset, makeCtrl (20, VyrMidiCtrl::kindKnob | 1));
    auto lobby = openTallLobby (vyr::VyrLobbyMidiSetupPage::midiPageId);

    findButton (*lobby, Id::nextPreset, -1).triggerClick();
    auto& window = waitForWindow();
    sendControllers (20, { 127 });
    ASSERT_TRUE (test::waitUntil ([&] { return window.getLabel().getText().contains ("Currently assigned to"); }));
    EXPECT_TRUE (window.getLabel().getText().endsWith ("(Currently assigned to \"Prev preset\")"))
        << window.getLabel().getText();

    auto& question = waitForQuestionAfter (window);
    EXPECT_TRUE (question.getLabel().getText().startsWith ("This MIDI controller is already assigned to the command"));
    confirm (question, [&] { return mappings.hasControllers (Id::nextPreset); });

    EXPECT_THAT (describe (mappings.getControllers (Id::nextPreset)), ElementsAre (std::pair (20, 0x11)));
    EXPECT_FALSE (mappings.hasControllers (Id::previousPreset)) << "the knob went, although the button is another mode";
}

TEST_F (AssignmentPages, RelearningASlotReplacesItAndKeepsItsNeighbours)
{
    openDevice();
    auto& mappings = *midi().getMappingSet();

    for (const auto number : { 1, 2, 3 })
        mappings.assignController (Id::nextBank, makeCtrl (number, VyrMidiCtrl::kindKnob | 1));

    auto lobby = openTallLobby (vyr::VyrLobbyMidiSetupPage::midiPageId);
    auto& editor = test::find<VyrLobbyMidiAssign> (*lobby);

    editor.setNewKey (findButton (editor, Id::nextBank, 1), makeCtrl (9, VyrMidiCtrl::kindButton | 1), false);
    EXPECT_THAT (describe (mappings.getControllers (Id::nextBank)),
                 ElementsAre (std::pair (1, 1), std::pair (9, 0x11), std::pair (3, 1)));

    // The third controller, learned again as a switch in the second slot: the first stays.
    editor.setNewKey (findButton (editor, Id::nextBank, 1), makeCtrl (3, VyrMidiCtrl::kindSwitch | 1), false);
    EXPECT_THAT (describe (mappings.getControllers (Id::nextBank)),
                 ElementsAre (std::pair (1, 1), std::pair (3, 0x21)));
    EXPECT_FALSE (juce::Component::getCurrentlyModalComponent()) << "a controller of the same command asks nothing";
}

TEST_F (AssignmentPages, AKeyInUseIsReassignedSurvivesARestartAndIsReset)
{
    using namespace vyr::commands;
    const auto shiftDown = juce::KeyPress (juce::KeyPress::downKey, juce::ModifierKeys::shiftModifier, 0);
    ASSERT_EQ (keys().findCommandForKeyPress (shiftDown), nextPreset);

    auto lobby = openTallLobby (cmn::LobbyKeyMappingPage::keysPageId);
    EXPECT_EQ (lobby->getCurrentPage()->getName(), "Shortcut keys");

    findButton (*lobby, prevPreset, -1).triggerClick();
    auto& window = waitForWindow();
    window.keyPressed (shiftDown);
    EXPECT_EQ (window.getLabel().getText(), "Key: shift + cursor down\n\n(Currently assigned to \"Next preset\")");
    test::takeSnapshot (window, "key-entry-window");

    auto& question = waitForQuestionAfter (window);
    EXPECT_TRUE (
        question.getLabel().getText().startsWith ("This key is already assigned to the command \"Next preset\""));
    test::takeSnapshot (question, "key-reassign-question");
    confirm (question, [&] { return keys().getKeyPressesAssignedToCommand (prevPreset).size() == 2; });
    EXPECT_EQ (keys().findCommandForKeyPress (shiftDown), prevPreset);
    lobby = nullptr;

    restart();
    EXPECT_EQ (keys().findCommandForKeyPress (shiftDown), prevPreset);
    EXPECT_TRUE (keys().getKeyPressesAssignedToCommand (nextPreset).isEmpty());

    lobby = openTallLobby (cmn::LobbyKeyMappingPage::keysPageId);
    auto& editor = *dynamic_cast<cmn::LobbyKeyMappingPage&> (*lobby->getCurrentPage()).getEditor();
    editor.getResetButton().triggerClick();
    auto& box = test::waitForModal<juce::AlertWindow>();
    EXPECT_EQ (box.getName(), "Reset to defaults");
    box.exitModalState (1);
    test::deliverPostedMessages();
    EXPECT_EQ (keys().findCommandForKeyPress (shiftDown), nextPreset);
}

TEST_F (AssignmentPages, ChangingTheSecondKeyReplacesItInPlace)
{
    using namespace vyr::commands;
    const juce::KeyPress first ('1', juce::ModifierKeys::altModifier, 0),
        second ('2', juce::ModifierKeys::altModifier, 0), third ('3', juce::ModifierKeys::altModifier, 0),
        fresh ('4', juce::ModifierKeys::altModifier, 0);

    keys().clearAllKeyPresses (undo);

    for (const auto& key : { first, second, third })
        keys().addKeyPress (undo, key);

    auto lobby = openTallLobby (cmn::LobbyKeyMappingPage::keysPageId);
    auto& editor = *dynamic_cast<cmn::LobbyKeyMappingPage&> (*lobby->getCurrentPage()).getEditor();
    EXPECT_FALSE (findButton (editor, undo, -1).isVisible()) << "three keys leave no room to add";

    editor.setNewKey (findButton (editor, undo, 1), fresh, false);
    EXPECT_THAT (toVector (keys().getKeyPressesAssignedToCommand (undo)), ElementsAre (first, fresh, third));

    // A key that the same command has is asked about, and then moves into the slot without taking its neighbour.
    test::deliverPostedMessages();
    editor.setNewKey (findButton (editor, undo, 1), third, false);
    auto& question = waitForWindow();
    EXPECT_TRUE (
        question.getLabel().getText().startsWith ("This key is already assigned to the command \"Undo a last change\""))
        << question.getLabel().getText();
    confirm (question, [&] { return keys().getKeyPressesAssignedToCommand (undo).size() == 2; });
    EXPECT_THAT (toVector (keys().getKeyPressesAssignedToCommand (undo)), ElementsAre (first, third));
}

TEST_F (AssignmentPages, ConfiguringControllersClosesThePanelAndOpensTheMidiPage)
{
    window->makeLobbyView = [] (vyr::VyrClientWnd& client) { return std::make_shared<vyr::VyrLobbyView> (client); };
    window->setSize (1100, 760);
    window->showInitialView();
    const auto view = std::make_shared<vyr::VyrEditorManager> (*processor);

    vyr::showPresetAutoComp (*view, test::makeRichPreset(), 0, vyr::VyrEffectsTree::effectRow);
    const juce::Component::SafePointer<vyr::VyrPresetAutoComp> panel (
        &test::find<vyr::VyrPresetAutoComp> (test::waitForModal<cmn::CallOutDialog>()));
    panel->getConfigureButton().triggerClick();

    EXPECT_TRUE (test::waitUntil ([&] { return panel == nullptr; }));
    ASSERT_TRUE (test::waitUntil ([this] { return window->getViewKind() == cmn::ClientWndBase::ViewKind::lobby; }));
    EXPECT_EQ (window->getLobbyView()->getCurrentPage()->getName(), "MIDI");
}

TEST_F (AssignmentPages, ANarrowMainWindowLimitsThePanel)
{
    const auto view = std::make_shared<vyr::VyrEditorManager> (*processor);
    vyr::VyrPresetAutoComp wide (*view, test::makeRichPreset(), 0, vyr::VyrEffectsTree::effectRow);
    ASSERT_GT (wide.getWidth(), 300);
    ASSERT_GT (wide.getHeight(), 200);

    window->setSize (300, 200);
    vyr::VyrPresetAutoComp narrow (*view, test::makeRichPreset(), 0, vyr::VyrEffectsTree::effectRow);
    EXPECT_EQ (narrow.getWidth(), 300);
    EXPECT_EQ (narrow.getHeight(), 200);
}

TEST_F (AssignmentPages, CategoriesKeepTheirOpenness)
{
    const auto key = juce::String ("key.mapping.openness.preset");
    app->getSettings().setValue (key, false);

    auto lobby = openTallLobby (cmn::LobbyKeyMappingPage::keysPageId);
    EXPECT_THROW (findButton (*lobby, vyr::commands::nextPreset, -1), std::runtime_error);
    auto& editor = *dynamic_cast<cmn::LobbyKeyMappingPage&> (*lobby->getCurrentPage()).getEditor();
    editor.getTree().getRootItem()->getSubItem (1)->setOpen (true);
    editor.rebuildTree();
    EXPECT_TRUE (app->getSettings().getBoolValue (key, false));
}

TEST_F (AssignmentPages, ClearingKeepsTheViewAndADoubleClickLearnsForTheRow)
{
    openDevice();
    auto& mappings = *midi().getMappingSet();
    mappings.assignController (Id::nextBank, makeCtrl (5, VyrMidiCtrl::kindKnob | 1));

    test::TestWindow screen { { 0, 0, 1100, 760 } };
    auto lobby = openLobby (vyr::VyrLobbyMidiSetupPage::midiPageId);
    screen.add (*lobby, { 0, 0, 1100, 760 });
    ASSERT_TRUE (test::waitUntil ([&] { return test::knowsItsPlace (screen); }));
    test::handleScreenEvents();

    auto& editor = test::find<VyrLobbyMidiAssign> (*lobby);
    auto& viewport = *editor.getTree().getViewport();
    viewport.setViewPosition (0, 60);
    ASSERT_EQ (viewport.getViewPositionY(), 60);

    editor.getResetButton().triggerClick();
    auto& box = test::waitForModal<juce::AlertWindow>();
    EXPECT_EQ (box.getName(), "Clear all assignments");
    box.exitModalState (1);
    test::deliverPostedMessages();
    EXPECT_FALSE (mappings.hasControllers (Id::nextBank));
    EXPECT_EQ (viewport.getViewPositionY(), 60);

    viewport.setViewPosition (0, 0);
    test::handleScreenEvents();
    auto& addButton = findButton (editor, Id::nextBank, -1);
    test::doubleClick (test::Spot (*addButton.getParentComponent(), { 20, addButton.getHeight() / 2 }));
    auto& window = waitForWindow();
    EXPECT_TRUE (window.getLabel().getText().startsWith ("On your MIDI device"));
    window.exitModalState (0);
}

TEST_F (AssignmentPages, Snapshots)
{
    openDevice();
    midi().getMappingSet()->assignController (Id::nextPreset, makeCtrl (64, VyrMidiCtrl::kindSwitch | 1));
    midi().getMappingSet()->assignController (Id::volumePedal, makeCtrl (7, VyrMidiCtrl::kindKnob | 1));

    for (const auto pageId : { vyr::VyrLobbyMidiSetupPage::midiPageId, cmn::LobbyKeyMappingPage::keysPageId })
    {
        auto lobby = openLobby (pageId);
        window->setBounds (0, 0, 1100, 760);
        test::deliverPostedMessages();
        test::takeSnapshot (*lobby, "lobby-page-" + juce::String (pageId));
    }

    auto lobby = openTallLobby (vyr::VyrLobbyMidiSetupPage::midiPageId);
    findButton (*lobby, Id::nextPreset, 0).getEditor().askForNewAssignment (findButton (*lobby, Id::nextPreset, 0));
    auto& learn = waitForWindow();
    sendControllers (7, { 127 });
    EXPECT_TRUE (test::waitUntil ([&] { return learn.getLabel().getText().contains ("Currently"); }));
    test::takeSnapshot (learn, "midi-learn-window");
}

} // namespace
