#include "app/LobbyViewBase.h"
#include "plugin/PluginApplication.h"
#include "plugin/VyrPluginProcessor.h"
#include "support/MessageLoop.h"
#include "support/Screen.h"
#include "ui/lobby/VyrLobbyMidiAssign.h"
#include "ui/lobby/VyrLobbyMidiSetupPage.h"
#include "widgets/dialogs/FullClientDialog.h"

#include <gtest/gtest.h>

namespace
{

TEST (PluginApplication, TakesItsMessageBoxesAlongWhenItGoes)
{
    auto application = std::make_unique<vyr::PluginApplication>();
    cmn::AppServices::showMessageAsync (
        "Sure?", [] (int) {}, "Yes");
    cmn::AppServices::showErrorMessageAsync ("Wrong");
    test::deliverPostedMessages();
    ASSERT_EQ (juce::Component::getNumCurrentlyModalComponents(), 2);

    const juce::Component::SafePointer<juce::Component> boxes[] { juce::Component::getCurrentlyModalComponent (0),
                                                                  juce::Component::getCurrentlyModalComponent (1) };
    application.reset();

    for (const auto& box : boxes)
        EXPECT_EQ (box.getComponent(), nullptr);
}

} // namespace

namespace
{
using vyr::VyrLobbyMidiAssign;

/** The settings view stands around the page; a host's page uses nothing of it. */
struct BareLobby final : cmn::LobbyViewBase
{
    void createPages (int, cmn::ClientWndBase*) override {}
};

TEST (PluginMidiPage, HasNoInputsOfItsOwnAndLearnsWhatTheHostSends)
{
    test::ScopedLook look;
    vyr::PluginApplication application;
    const auto& manager = application.getMidiCtrlManager();
    vyr::VyrPluginProcessor plugin { manager };
    plugin.prepareToPlay (48000.0, 64);
    ASSERT_TRUE (test::waitUntil ([&] { return plugin.isDeviceOpen(); }));

    BareLobby lobby;
    vyr::VyrLobbyMidiSetupComp content (lobby, *manager);
    EXPECT_EQ (content.getDevicesPage(), nullptr);

    auto& tree = content.getAssignComp();
    const auto t = [] (float count) { return cmn::textHeightUnits (count); };
    EXPECT_EQ (content.getHeight(), t (1.7f) + 2 * t (0.4f) + tree.getRowsHeight() + t (1.8f) + 8);

    juce::Component host;
    host.setSize (800, 600);
    application.setMainComponent (&host);
    content.setBounds (0, 0, 600, 900);
    host.addAndMakeVisible (content);
    test::deliverPostedMessages();

    const auto buttons = test::findAll<cmn::AssignmentEditor::ChangeButton> (tree);
    const auto addButton =
        std::ranges::find_if (buttons, [] (auto* button) { return button->commandID == vyr::MidiCommand::nextPreset; });
    ASSERT_NE (addButton, buttons.end());
    tree.askForNewAssignment (**addButton);
    auto& window = test::find<cmn::AssignmentWindow> (test::waitForModal<cmn::FullClientDialog>());

    juce::AudioBuffer<float> block (2, 64);
    juce::MidiBuffer messages;
    plugin.processBlock (block, messages); // the first block after a start skips its messages
    messages.addEvent (juce::MidiMessage::controllerEvent (3, 80, 127), 0);
    messages.addEvent (juce::MidiMessage::controllerEvent (3, 80, 0), 8);
    plugin.processBlock (block, messages);
    EXPECT_TRUE (test::waitUntil ([&] { return window.getLabel().getText() == "Channel 3, CC# 80, Switch"; }))
        << window.getLabel().getText();

    auto& mappings = *manager->getMappingSet();
    window.buttonClicked (&window.getButton());
    EXPECT_TRUE (test::waitUntil ([&] { return mappings.hasControllers (vyr::MidiCommand::nextPreset); }));
    application.setMainComponent (nullptr);
}

} // namespace
