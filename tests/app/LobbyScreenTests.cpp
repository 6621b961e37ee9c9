#include "app/ClientWndBase.h"
#include "app/LobbyAudioDeviceParts.h"
#include "app/LobbyViewBase.h"
#include "support/FakeAudioDevice.h"
#include "support/Screen.h"
#include "support/TestServices.h"
#include "widgets/controls/LobbyBackButton.h"

#include <gmock/gmock.h>

namespace
{
using Page = cmn::LobbyAudioDevicesPage;
using Panel = Page::AudioDeviceSettingsPanel;
using Channels = Page::ChannelSelectorListBox;

std::unique_ptr<juce::AudioDeviceManager> makeManager (const juce::XmlElement* state = nullptr)
{
    auto manager = test::makeFakeAudioDeviceManager();
    manager->initialise (2, 2, state, true, "Fake Interface");
    return manager;
}

struct TestLobby : cmn::LobbyViewBase
{
    void createPages (int, cmn::ClientWndBase*) override
    {
        for (auto [title, id] : { std::pair { "General", 0 }, std::pair { "A page with a rather long title", 2 } })
            pages.add (new cmn::LobbyPageBase (title, id, *this));

        addExitPage();
    }

    void leaveLobby() override { ++leaves; }

    /** Shown with the id 1, before the exit entry. */
    void adopt (juce::Component* page)
    {
        pages.insert (pages.size() - 1, page);
        getSheetList().updateContent();
    }

    int leaves = 0;
};

struct Client : cmn::ClientWndBase
{
    juce::String getLatestVersionURL() override { return {}; }
    std::shared_ptr<cmn::LobbyViewBase> createLobbyView() override { return nullptr; }
    std::shared_ptr<cmn::ViewBase> createWelcomeView() override { return nullptr; }
    std::shared_ptr<cmn::EditorViewBase> createEditorView (std::shared_ptr<cmn::DocBase>) override { return nullptr; }
    void documentChanged (std::shared_ptr<cmn::DocBase>) override {}
    void viewChanged (std::shared_ptr<cmn::ViewBase>) override {}
    void onLobbyPageAction1() override { actions.push_back (1); }
    void onLobbyPageAction2() override { actions.push_back (2); }

    std::vector<int> actions;
};

struct Lobby : testing::Test
{
    Lobby()
    {
        lobby.setBounds (0, 0, 900, 600);
        lobby.showPage (2, 0, client);
    }

    test::ScopedLook look;
    test::TestServices services;
    Client client;
    TestLobby lobby;
};

TEST_F (Lobby, ShowsThePageWithTheIdAndTheFirstForAnUnknownOne)
{
    EXPECT_EQ (lobby.getCurrentPage()->getName(), "A page with a rather long title");
    lobby.selectPage (7, 0);
    EXPECT_EQ (lobby.getCurrentPage()->getName(), "General");
    EXPECT_EQ (lobby.getNumPages(), 3) << "with the exit entry";
    EXPECT_GT (lobby.getSheetListWidth(), 60);
}

TEST_F (Lobby, TheQuitEntryLeavesWithoutShowingAPage)
{
    lobby.getSheetList().selectRow (2);
    EXPECT_EQ (lobby.getCurrentPage()->getName(), "A page with a rather long title");
    test::deliverPostedMessages();
    EXPECT_EQ (lobby.leaves, 1);
}

TEST_F (Lobby, TheActionEntriesCallTheClientWithoutShowingAPage)
{
    using cmn::LobbyViewBase;
    client.addChildComponent (lobby);
    lobby.adopt (new cmn::LobbyPageBase ("Second action", LobbyViewBase::action2PageId, lobby));
    lobby.adopt (new cmn::LobbyPageBase ("First action", LobbyViewBase::action1PageId, lobby));

    lobby.getSheetList().selectRow (2);
    lobby.getSheetList().selectRow (3);
    lobby.getSheetList().selectRow (2);
    test::deliverPostedMessages();

    EXPECT_THAT (client.actions, testing::ElementsAre (2, 1, 2));
    EXPECT_EQ (lobby.getCurrentPage()->getName(), "A page with a rather long title");
    EXPECT_EQ (lobby.leaves, 0);
    client.removeChildComponent (&lobby);
}

TEST_F (Lobby, EscapeLeavesUnlessATextFieldHasTheFocus)
{
    test::TestWindow window;
    window.add (lobby, { 0, 0, 700, 500 });
    juce::TextEditor field;
    lobby.getCurrentPage()->addAndMakeVisible (field);
    field.setBounds (10, 10, 100, 24);

    field.grabKeyboardFocus();
    EXPECT_FALSE (lobby.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (lobby.leaves, 0);

    lobby.getSheetList().grabKeyboardFocus();
    EXPECT_FALSE (lobby.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey))) << "the key travels on";
    EXPECT_FALSE (lobby.keyPressed (juce::KeyPress (juce::KeyPress::backspaceKey)));
    EXPECT_EQ (lobby.leaves, 2);
}

TEST_F (Lobby, PagesThatAreNotShownFollowTheLookToo)
{
    struct Counting : cmn::LobbyPageBase
    {
        using LobbyPageBase::LobbyPageBase;
        void lookAndFeelChanged() override { ++changes; }
        int changes = 0;
    };

    auto* hidden = new Counting ("Hidden", 1, lobby);
    lobby.adopt (hidden);
    ASSERT_NE (lobby.getCurrentPage(), hidden);

    lobby.sendLookAndFeelChange();
    EXPECT_EQ (hidden->changes, 1);
}

TEST (LobbySwitch, LaysOutLabelAndSwitch)
{
    struct Case
    {
        int width, height;
        float proportion;
        juce::Rectangle<int> label, toggle;
    };

    for (const auto& c : { Case { 300, 20, 0.5f, { 0, 0, 150, 20 }, { 150, 0, 35, 20 } },
                           Case { 300, 0, 0.5f, { 0, 0, 150, 0 }, { 150, 0, 0, 0 } },
                           Case { 300, 20, 1.5f, { 0, 0, 300, 20 }, { 300, 0, 35, 20 } } })
    {
        cmn::LobbySwitchButton control ("Switch", nullptr, nullptr, c.proportion);
        control.setSize (c.width, c.height);
        EXPECT_EQ (control.getLabel().getBounds(), c.label);
        EXPECT_EQ (control.getSwitch().getBounds(), c.toggle);
    }
}

TEST (LobbySwitch, ReadsTheDefaultAndWritesTheSettingAtOnce)
{
    test::ScopedLook look;
    test::TestServices services;
    auto& settings = services.getSettings();

    auto connection = cmn::LobbySwitchButton::forSetting ("Check", "check.ai.connection", true);
    auto background = cmn::LobbySwitchButton::forSetting ("Release", "release.audio.in.background", false);
    EXPECT_TRUE (connection->getSwitch().getToggleState());
    EXPECT_FALSE (background->getSwitch().getToggleState());

    background->getSwitch().triggerClick();
    test::deliverPostedMessages();
    EXPECT_TRUE (settings.getBoolValue ("release.audio.in.background", false));
    EXPECT_FALSE (settings.needsToBeSaved()) << "written at once";

    settings.setValue ("release.audio.in.background", false);
    EXPECT_TRUE (background->getSwitch().getToggleState()) << "the switch does not follow other writers";

    cmn::LobbySwitchButton unbound (
        "Nothing", [] { return false; }, nullptr);
    unbound.getSwitch().triggerClick();
    test::deliverPostedMessages();
    EXPECT_TRUE (unbound.getSwitch().getToggleState());
}

TEST (LobbyBackButton, FollowsTheLookUnlessGivenAColour)
{
    test::ScopedLook look;
    cmn::LobbyBackButton following (juce::Colour (0x00ffffffu));
    cmn::LobbyBackButton green (juce::Colours::green);

    EXPECT_EQ (following.getIconColour(), look->textColour.withAlpha ((juce::uint8) 204));
    EXPECT_EQ (green.getIconColour(), juce::Colours::green);
    EXPECT_NE (following.getIcon(), nullptr);

    {
        test::ScopedLook light (std::make_unique<cmn::BaseLookAndFeel>());
        following.sendLookAndFeelChange();
        green.sendLookAndFeelChange();
        EXPECT_EQ (following.getIconColour(), juce::Colour (0xcc202020));
        EXPECT_EQ (green.getIconColour(), juce::Colours::green);
    }

    EXPECT_EQ (cmn::LobbyBackButton::iconArea (40, 40), juce::Rectangle<int> (5, 5, 30, 30));
    EXPECT_EQ (cmn::LobbyBackButton::iconArea (7, 7), juce::Rectangle<int> (0, 0, 7, 7));
}

//==============================================================================
TEST (AudioDevicesPage, OffersRatesUpTo96kHzAndNamesBufferSizes)
{
    using Rates = juce::Array<int>;
    EXPECT_EQ (Panel::offeredSampleRates ({ 44100, 48000, 88200, 96000, 176400, 192000 }),
               (Rates { 44100, 48000, 88200, 96000 }));
    EXPECT_EQ (Panel::offeredSampleRates ({ 192000, 44100 }), Rates()) << "the list ends at the first rate above";

    EXPECT_EQ (Panel::bufferSizeText (256, 48000.0), "256 samples (5.3 ms)");
    EXPECT_EQ (Panel::bufferSizeText (480, 0.0), "480 samples (10.0 ms)");
}

TEST (ChannelList, NamesPairsAndKeepsBetweenItsLimits)
{
    EXPECT_EQ (Channels::getNameForChannelPair ("Input 1", "Input 2"), "Input 1 + 2");
    EXPECT_EQ (Channels::getNameForChannelPair ("In 11", "In 12"), "In 11 + 12");
    EXPECT_EQ (Channels::getNameForChannelPair ("Left", "Right"), "Left + Right");

    struct Case
    {
        int bits, flipped, least, most, expected;
    };

    for (const auto& c : { Case { 0b01, 1, 1, 1, 0b10 },    // the one pair moves
                           Case { 0b01, 0, 1, 1, 0b01 },    // the last one stays
                           Case { 0b110, 0, 1, 2, 0b011 },  // at the most, the highest makes room
                           Case { 0b011, 3, 1, 2, 0b1010 }, // the lowest below the new one makes room
                           Case { 0b11, 0, 1, 2, 0b10 } })
    {
        juce::BigInteger bits (c.bits);
        Channels::flipBit (bits, c.flipped, c.least, c.most);
        EXPECT_EQ (bits.toInteger(), c.expected) << c.bits << " flip " << c.flipped;
    }
}

struct AudioPage : testing::Test
{
    AudioPage()
    {
        manager = makeManager();
        page = std::make_unique<Page> ("Audio", 1, lobby, *manager, 1, true, false);
        window.add (*page, { 0, 0, page->getWidth(), page->getHeight() });
        test::handleScreenEvents();
    }

    Panel& panel() const { return *page->getSettingsPanel(); }

    static juce::String openAlertTitle()
    {
        test::deliverPostedMessages();
        auto* box = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
        const auto title = box != nullptr ? box->getName() : juce::String();

        if (box != nullptr)
            box->exitModalState (0);

        return title;
    }

    test::ScopedLook look;
    test::TestServices services;
    TestLobby lobby;
    test::TestWindow window { { 100, 100, 900, 900 } };
    std::unique_ptr<juce::AudioDeviceManager> manager;
    std::unique_ptr<Page> page;
};

TEST_F (AudioPage, ChoicesSurviveARestartOfTheManager)
{
    ASSERT_NE (page->getSettingsPanel(), nullptr);
    EXPECT_EQ (page->getDeviceTypeCombo()->getText(), "Test Audio") << "one type is enough for the combo";
    EXPECT_EQ (panel().getOutputCombo()->getText(), "Fake Interface");
    EXPECT_EQ (panel().getSampleRateCombo()->getNumItems(), 4);

    panel().getSampleRateCombo()->setSelectedId (48000);
    panel().getBufferSizeCombo()->setSelectedId (512);
    ASSERT_NE (panel().getInputChannelList(), nullptr);
    EXPECT_EQ (panel().getInputChannelList()->getItems(), juce::StringArray ("In 1 + 2", "In 3 + 4"));
    panel().getInputChannelList()->flipEnablement (1);
    test::deliverPostedMessages();

    const auto check = [] (juce::AudioDeviceManager& devices)
    {
        const auto setup = devices.getAudioDeviceSetup();
        EXPECT_EQ (setup.sampleRate, 48000.0);
        EXPECT_EQ (setup.bufferSize, 512);
        EXPECT_EQ (setup.inputChannels.toInteger(), 0b1100) << "the second pair alone";
        EXPECT_EQ (setup.outputChannels.toInteger(), 0b11);
    };

    check (*manager);
    EXPECT_EQ (panel().getSampleRateCombo()->getSelectedId(), 48000) << "the page follows the manager";

    const auto state = manager->createStateXml();
    ASSERT_NE (state, nullptr);
    page = nullptr;
    manager = nullptr;
    check (*makeManager (state.get()));
}

TEST_F (AudioPage, AFailureShowsItsAlertAndTheOpenDeviceAgain)
{
    auto& output = *panel().getOutputCombo();
    output.setSelectedId (2);
    EXPECT_EQ (openAlertTitle(), "Error when trying to open audio device!");
    EXPECT_EQ (manager->getCurrentAudioDevice(), nullptr);

    panel().getOutputCombo()->setSelectedId (1);
    EXPECT_EQ (openAlertTitle(), "");
    ASSERT_NE (manager->getCurrentAudioDevice(), nullptr);

    panel().getSampleRateCombo()->setSelectedId (88200);
    EXPECT_EQ (openAlertTitle(), "Error when trying to open audio device!");

    panel().getOutputCombo()->setSelectedId (1);
    EXPECT_EQ (openAlertTitle(), "Error when trying to open audio device!") << "the rate that failed is not taken";
    ASSERT_NE (manager->getCurrentAudioDevice(), nullptr) << "the device opens at its own rate";
    EXPECT_EQ (panel().getOutputCombo()->getText(), "Fake Interface");
    ASSERT_NE (panel().getSampleRateCombo(), nullptr);
    EXPECT_EQ (panel().getSampleRateCombo()->getSelectedId(), 44100) << "the combos show what is open";
    EXPECT_EQ (panel().getBufferSizeCombo()->getSelectedId(), 256);
}

TEST_F (AudioPage, ChannelsThatDoNotOpenShowTheAlertToo)
{
    panel().getSampleRateCombo()->setSelectedId (96000);
    EXPECT_EQ (openAlertTitle(), "");
    panel().getInputChannelList()->flipEnablement (1);
    test::deliverPostedMessages();
    const auto* box = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getDescription(), "Error when trying to open audio device!. The interface does not answer");

    // The device is gone, and the setup keeps the channels that were asked for.
    EXPECT_EQ (manager->getCurrentAudioDevice(), nullptr);
    EXPECT_EQ (manager->getAudioDeviceSetup().inputChannels.toInteger(), 0b1100) << "the second pair, as asked";
    EXPECT_EQ (openAlertTitle(), "Error when trying to open audio device!");
}

TEST_F (AudioPage, NoneAppliesAnEmptyOutput)
{
    panel().getInputCombo()->setSelectedId (-1);
    panel().getOutputCombo()->setSelectedId (-1);
    openAlertTitle();
    EXPECT_EQ (manager->getAudioDeviceSetup().outputDeviceName, "");
    EXPECT_EQ (manager->getCurrentAudioDevice(), nullptr);
    EXPECT_EQ (panel().getSampleRateCombo(), nullptr) << "no rate without a device";
    EXPECT_EQ (panel().getOutputCombo()->getSelectedId(), -1);
}

TEST_F (AudioPage, Snapshot)
{
    Client client;
    lobby.showPage (0, 0, client);
    window.removeChildComponent (page.get());
    lobby.adopt (new cmn::LobbyPageScrolled (lobby, "Audio", page.release()));
    lobby.selectPage (1, 0);
    window.add (lobby, { 0, 0, 1000, 760 });
    test::handleScreenEvents();
    EXPECT_EQ (lobby.getCurrentPage()->getName(), "Audio");
    test::takeSnapshot (lobby, "lobby-audio");
}

TEST (MidiInputsPage, ListsOnlyTheMidiInputs)
{
    test::ScopedLook look;
    test::TestServices services;
    TestLobby lobby;
    auto manager = makeManager();
    Page page ({}, 0, lobby, *manager, 2, false, true);

    EXPECT_EQ (page.getDeviceTypeCombo(), nullptr);
    EXPECT_EQ (page.getSettingsPanel(), nullptr);
    ASSERT_NE (page.getMidiInputsList(), nullptr);
    EXPECT_GT (page.getHeight(), page.getMidiInputsList()->getBottom());

    const auto inputs = juce::MidiInput::getAvailableDevices();
    EXPECT_EQ (page.getMidiInputsList()->getModel()->getNumRows(), inputs.size());
    test::takeSnapshot (page, "lobby-midi-inputs");
}

TEST (InputMeter, HoldsTheClipLightFor3Seconds)
{
    test::ScopedLook look;
    auto manager = makeManager();
    test::TestWindow window;
    auto& meter = window.make<Page::DeviceManagerInputLevelMeter> ({ 10, 10, 100, 20 }, *manager);
    auto* device = dynamic_cast<test::FakeAudioDevice*> (manager->getCurrentAudioDevice());
    ASSERT_NE (device, nullptr);
    test::handleScreenEvents();

    meter.update (1000);
    EXPECT_FALSE (meter.isClipped());
    EXPECT_EQ (meter.getLevel(), 0.0) << "silence";

    device->deliver (1.0f, 256);
    meter.update (1000);
    EXPECT_TRUE (meter.isClipped());
    EXPECT_GT (meter.getLevel(), 0.96);

    device->deliver (0.0f, 2048); // the meter's level falls back below the clip level
    meter.update (1050);
    ASSERT_LT (meter.getLevel(), 0.96);

    for (const auto& [now, clipped] : { std::pair { 2000, true }, std::pair { 3990, true }, std::pair { 4010, false } })
    {
        meter.update (now);
        EXPECT_EQ (meter.isClipped(), clipped) << now << " ms";
    }
}

} // namespace
