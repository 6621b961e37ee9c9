#include "support/MessageLoop.h"
#include "support/ProductApp.h"
#include "support/Screen.h"
#include "support/Signals.h"
#include "support/TemporaryHome.h"
#include "ui/mainwindow/VyrClientWnd.h"
#include "ui/mainwindow/VyrCommandTable.h"
#include "ui/mainwindow/VyrMain.h"
#include "ui/mainwindow/VyrQuickStartWizard.h"
#include "ui/mainwindow/VyrWelcomeView.h"

#include <gmock/gmock.h>

#include <set>

namespace
{
using vyr::VyrClientWnd;
namespace commands = vyr::commands;

/** Stands in for the program's transport: the output switch of the start-up and the players that 10164 stops. */
struct OutputSwitch : vyr::TransportControl
{
    bool isOutputOff() const override { return off; }
    void setOutputOff (bool shouldBeOff, bool) override
    {
        off = shouldBeOff;
        changes.push_back (shouldBeOff);
    }
    float getMasterGainDb() const override { return 0.0f; }
    void setMasterGainDb (float) override {}
    void stopAllPlayers() override { ++stops; }
    void clearProcessor() override { clearedWhilePlayedLived.push_back (! played.expired()); }

    bool off = true;
    int stops = 0;
    std::weak_ptr<vyr::VyrDeviceManager> played;
    std::vector<bool> clearedWhilePlayedLived;
    std::vector<bool> changes;
};

class MainWindow : public testing::Test
{
protected:
    /** The window as the program makes it, over a processor of its own. */
    VyrClientWnd& makeWindow()
    {
        processor = std::make_shared<vyr::VyrDeviceManager> (adapter.getMidiCtrlManager());
        adapter.setAudioObjects (processor, transport, nullptr);
        window = std::make_unique<VyrClientWnd> (*processor, adapter);
        EXPECT_TRUE (window->initialise());
        return *window;
    }

    /** As the command manager does it, though a disabled command would not get this far there. */
    bool invoke (juce::CommandID id) { return window->perform (juce::ApplicationCommandTarget::InvocationInfo (id)); }

    juce::PropertiesFile& settings() { return app.getSettings(); }

    /** As a later start would read it. */
    juce::PropertiesFile readSettingsFile()
    {
        app.saveSettings();
        return juce::PropertiesFile (cmn::AppServices::getSettingsFile ("_app", "cfg"), {});
    }

    test::ProductApp app;
    vyr::VyrAppAdapter& adapter = app.getAppAdapter();
    std::shared_ptr<OutputSwitch> transport = std::make_shared<OutputSwitch>();
    std::shared_ptr<vyr::VyrDeviceManager> processor;
    std::unique_ptr<VyrClientWnd> window;
};
} // namespace

TEST_F (MainWindow, TheProductsDefaultsAreWrittenAndStoredValuesWin)
{
    EXPECT_FALSE (settings().getBoolValue ("vyr.check.updates.on.startup", true));
    EXPECT_FALSE (adapter.isCheckUpdatesOnStartup());
    settings().removeValue ("vyr.check.updates.on.startup");
    EXPECT_FALSE (adapter.isCheckUpdatesOnStartup()) << "the start-up check and the preferences page agree";
    EXPECT_EQ (settings().getValue ("vyr.backup.name.template"), "Presets %d-%b-%Y %I-%M %p");
    EXPECT_FALSE (adapter.isAutoSaveChanges());
    EXPECT_TRUE (adapter.isShowEffectTooltips()) << "not written, so the fallback";

    adapter.setAutoSaveChanges (true);
    adapter.markHaveAnyBackup();
    const juce::PropertiesFile onDisk (cmn::AppServices::getSettingsFile ("_app", "cfg"), {});
    EXPECT_TRUE (onDisk.getBoolValue ("vyr.auto.save.changes", false)) << "on disk at once";
    EXPECT_TRUE (onDisk.getBoolValue ("vyr.have.any.backup", false));
    EXPECT_TRUE (adapter.isAutoSaveChanges());

    EXPECT_FALSE (adapter.isQuickStartSuppressed());
    adapter.markQuickStartShown();
    EXPECT_TRUE (adapter.isQuickStartSuppressed());
    EXPECT_FALSE (settings().getBoolValue ("vyr.dont.show.quick-start", true)) << "the file is not changed";
}

TEST_F (MainWindow, KeyMappingsAreRestoredAndStoredAsDifferencesFromTheDefaults)
{
    settings().setValue ("sortcuts", "<KEYMAPPINGS basedOnDefaults=\"1\"><MAPPING commandId=\"27a6\" "
                                     "description=\"Global output On/Off\" key=\"ctrl + G\"/></KEYMAPPINGS>");

    makeWindow();
    const auto* keys = app.getCommandManager().getKeyMappings();
    EXPECT_TRUE (keys->containsMapping (commands::globalOutput, juce::KeyPress::createFromDescription ("ctrl + G")));
    EXPECT_TRUE (keys->containsMapping (commands::undo, juce::KeyPress::createFromDescription ("ctrl + Z")));

    window.reset();
    const auto stored = readSettingsFile().getXmlValue ("sortcuts");
    ASSERT_NE (stored, nullptr);
    EXPECT_EQ (stored->getNumChildElements(), 1) << stored->toString();
    EXPECT_EQ (stored->getChildElement (0)->getStringAttribute ("key"), "ctrl + G");
}

TEST_F (MainWindow, QuittingBeforeADeviceWasAttachedKeepsTheControllerMappings)
{
    const auto mappings = "<MidiCtrlsMappings><Mapping command=\"1\"/></MidiCtrlsMappings>";
    settings().setValue ("midi_ctrls", mappings);

    makeWindow();
    window.reset();

    EXPECT_EQ (readSettingsFile().getValue ("midi_ctrls"), mappings);
}

TEST_F (MainWindow, ShutdownDetachesTheProcessorFromTheTransportBeforeFreeingIt)
{
    processor = std::make_shared<vyr::VyrDeviceManager> (adapter.getMidiCtrlManager());
    adapter.setAudioObjects (processor, transport, nullptr);
    transport->played = processor;
    processor.reset();

    adapter.shutdown();
    EXPECT_THAT (transport->clearedWhilePlayedLived, testing::ElementsAre (true));
    EXPECT_TRUE (transport->played.expired());
}

TEST_F (MainWindow, TheStartCommandOpensTheDeviceOnce)
{
    makeWindow();
    EXPECT_FALSE (adapter.hasDeviceStarted());

    EXPECT_TRUE (invoke (commands::initOnStartup));
    EXPECT_TRUE (adapter.hasDeviceStarted());
    ASSERT_TRUE (test::waitUntil ([&] { return processor->isDeviceOpen(); }));

    const auto device = processor->getDevice();
    EXPECT_TRUE (invoke (commands::initOnStartup));
    test::deliverPostedMessages();
    EXPECT_EQ (processor->getDevice(), device);
    EXPECT_EQ (window->getCurrentDevice(), device);
    EXPECT_EQ (window->getShownEditor(), nullptr) << "without an editor the welcome view stays";
}

TEST_F (MainWindow, EveryCommandOfTheTableIsTakenEvenWithNothingToActOn)
{
    makeWindow();

    // Those left out would ask, open the device, start a browser or go to the network.
    const std::set<juce::CommandID> asking { commands::initOnStartup,     commands::factoryReset,
                                             commands::communityForum,    commands::checkForUpdates,
                                             commands::saveChainAsPreset, commands::discardChanges };

    for (const auto id : vyr::VyrCommandTable::getCommands (false))
    {
        EXPECT_TRUE (asking.contains (id) || invoke (id)) << id;
    }

    for (const auto id : { 10001, 10017, 10023, 10049, 10168 })
        EXPECT_FALSE (invoke (id)) << id;

    EXPECT_TRUE (transport->off) << "the output is the tools' to switch, and there is no editor with tools";
    EXPECT_EQ (transport->stops, 0) << "stopping the players needs the editor";
}

TEST_F (MainWindow, TheInputCallbacksTurnDecibelsIntoGainsAndLimitTheMode)
{
    makeWindow();

    for (const auto& [dB, gain] : { std::pair { -6.0f, 0.501187f }, std::pair { -100.0f, 0.0f },
                                    std::pair { -120.0f, 0.0f }, std::pair { 0.0f, 1.0f } })
    {
        window->onInputLevel (dB);
        window->onOutputLevel (dB);
        EXPECT_NEAR (processor->getInputGain(), gain, 1e-5) << dB;
        EXPECT_NEAR (processor->getOutputGain(), gain, 1e-5) << dB;
    }

    for (const auto& [mode, expected] : { std::pair { -1, 0 }, std::pair { 1, 1 }, std::pair { 7, 2 } })
    {
        window->onInputMode (mode);
        EXPECT_EQ ((int) processor->getInputMode(), expected) << mode;
    }
}

TEST (MainWindowDrop, TakesTheFirstLanguageFileByItsExtensionInAnyCase)
{
    using Paths = juce::StringArray;
    const auto find = [] (const Paths& paths) { return VyrClientWnd::findLanguageFile (paths).value_or ("none"); };

    EXPECT_EQ (find (Paths { "/a/lead.kvvrd", "/a/Deutsch.VRD_LANG", "/a/Francais.vrd_lang" }), "/a/Deutsch.VRD_LANG");
    EXPECT_EQ (find (Paths { "/a/b.vrd_lang/plain" }), "none") << "the dot is in a folder's name";
    EXPECT_EQ (find (Paths { "/a/lead.kvvrd" }), "none");
    EXPECT_EQ (find (Paths {}), "none");
}

TEST (WelcomeView, TilesThreeTimesThePictureAndSqueezesTheLast)
{
    using Area = juce::Rectangle<int>;

    EXPECT_THAT (vyr::VyrWelcomeViewImpl::getTiles ({ 0, 0, 100, 50 }, 64, 64),
                 testing::ElementsAre (Area (0, 0, 100, 50)));
    EXPECT_THAT (vyr::VyrWelcomeViewImpl::getTiles ({ 0, 0, 250, 130 }, 40, 20),
                 testing::ElementsAre (Area (0, 0, 120, 60), Area (120, 0, 120, 60), Area (240, 0, 10, 60),
                                       Area (0, 60, 120, 60), Area (120, 60, 120, 60), Area (240, 60, 10, 60),
                                       Area (0, 120, 120, 10), Area (120, 120, 120, 10), Area (240, 120, 10, 10)));
    EXPECT_THAT (vyr::VyrWelcomeViewImpl::getTiles ({ 0, 0, 100, 100 }, 0, 0), testing::IsEmpty());
}

namespace
{
/** The editor as the main window sees it: it only records what it is asked. */
struct EditorStub : cmn::EditorViewBase, vyr::EditorCommands
{
    explicit EditorStub (std::shared_ptr<cmn::DocBase> device) { document = std::move (device); }

    bool canClose (bool) override { return true; }
    void lobbyShown (bool) override {}

    int getEditorMode() const override { return mode; }
    void setEditorMode (int newMode, bool) override { mode = newMode; }
    bool isBusy() const override { return busy; }
    bool queryClose (bool) override { return mayLeave; }
    bool canPaste() const override { return false; }
    void performPresetCommand (juce::CommandID id) override { performed.push_back (id); }
    void revertChanges (bool) override {}
    void saveChainToCell (int) override {}
    void importPresetsFromFile (const juce::File&) override {}
    bool openFiles (const cmn::FileURL& file) override
    {
        opened.add (file.getLocalFile().getFileName());
        return true;
    }
    vyr::ToolCommands* getToolCommands() override { return nullptr; }

    int mode = 0;
    bool busy = false, mayLeave = true;
    std::vector<juce::CommandID> performed;
    juce::StringArray opened;
};

class MainWindowWithEditor : public MainWindow
{
protected:
    /** Opens the device, which brings the editor. */
    EditorStub& openEditor (const juce::String& commandLine = {}, bool dontShowQuickStart = true)
    {
        settings().setValue ("vyr.audio.device.selected", true); // no question about the device
        settings().setValue ("vyr.dont.show.quick-start", dontShowQuickStart);

        auto& client = makeWindow();
        client.makeEditorView = [] (VyrClientWnd&, std::shared_ptr<cmn::DocBase> device)
        { return std::make_shared<EditorStub> (std::move (device)); };
        client.pendingCommandLine = commandLine;
        client.setBounds (0, 0, 800, 600);

        transport->off = false;
        processor->openDevice (false);
        test::deliverPostedMessages();

        if (! test::waitUntil ([&] { return client.getShownEditor() != nullptr; }))
            throw std::runtime_error ("No editor");

        return dynamic_cast<EditorStub&> (*client.getShownEditor());
    }
};
} // namespace

TEST_F (MainWindowWithEditor, TheFirstEditorOpensTheStartFileAndTheOutputIsBackOnAfterTheStart)
{
    const auto preset = test::getHome().getChildFile ("first.kvvrd");
    const auto other = test::getHome().getChildFile ("second.kvvrd");
    ASSERT_TRUE (preset.create() && other.create());

    auto& editor = openEditor (preset.getFullPathName().quoted() + " " + other.getFullPathName().quoted());
    EXPECT_EQ (editor.opened.joinIntoString (","), "first.kvvrd") << "only the first file that opens";
    EXPECT_TRUE (window->pendingCommandLine.isEmpty());

    ASSERT_TRUE (test::waitUntil ([&] { return transport->changes.size() == 2; }));
    EXPECT_THAT (transport->changes, testing::ElementsAre (true, false)) << "off during the start, then on again";
}

TEST_F (MainWindowWithEditor, ToolCommandsReachNothingWithoutTheToolsOfTheShownEditor)
{
    openEditor();
    ASSERT_TRUE (test::waitUntil ([&] { return transport->changes.size() == 2; }));

    EXPECT_TRUE (invoke (vyr::commands::globalOutput));
    test::deliverPostedMessages();
    EXPECT_EQ (transport->changes.size(), 2u) << "the output is the tools' to switch";
    EXPECT_FALSE (transport->off);
}

TEST_F (MainWindowWithEditor, TheQuickStartComesOnceWithTheProgramsPagesAndTheStartGoesOnWhenItCloses)
{
    openEditor ({}, false);
    auto* wizard = cmn::QuickStartWizard::getCurrent();
    ASSERT_NE (wizard, nullptr);

    auto& pages = wizard->getSlidingPanel();
    ASSERT_EQ (pages.getNumPanels(), 8);

    for (int page = 0; page < pages.getNumPanels(); ++page)
    {
        auto* content = dynamic_cast<vyr::VyrQuickStartPage*> (pages.getPanel (page));
        ASSERT_NE (content, nullptr);
        test::takeSnapshot (*content, "quick-start-page-" + juce::String (page + 1));
    }

    test::deliverPostedMessages();
    EXPECT_THAT (transport->changes, testing::ElementsAre (true)) << "the start waits for the wizard";

    wizard->getCloseButton().triggerClick();
    ASSERT_TRUE (test::waitUntil ([&] { return transport->changes.size() == 2; }));
    EXPECT_EQ (cmn::QuickStartWizard::getCurrent(), nullptr);

    EXPECT_TRUE (invoke (commands::quickStartWizard));
    test::deliverPostedMessages();
    EXPECT_EQ (cmn::QuickStartWizard::getCurrent(), nullptr) << "offered once in a run";
}

TEST_F (MainWindowWithEditor, PresetCommandsReachTheEditorOnlyWhenTheirConditionsHold)
{
    auto& editor = openEditor();
    using namespace vyr::commands;

    struct Case
    {
        juce::CommandID id;
        int mode;
        bool busy, reaches;
    };

    const Case cases[] {
        { cutPreset, 0, false, true },  { cutPreset, 1, false, false }, // not in the online browser
        { nextPreset, 1, false, true }, { nextPreset, 0, true, false }, // but not while a cell is stored
        { undo, 0, true, false },       { nextBank, 0, true, true },    // the bank commands do not wait
        { saveChanges, 1, true, true }, { showAudition, 1, false, false }, { bankPresetA + 2, 0, false, true },
    };

    for (const auto& [id, mode, busy, reaches] : cases)
    {
        editor.performed.clear();
        editor.mode = mode;
        editor.busy = busy;
        EXPECT_TRUE (invoke (id));
        EXPECT_EQ (! editor.performed.empty(), reaches) << id << " mode " << mode << " busy " << busy;
    }

    editor.mode = 1;
    editor.mayLeave = false;
    invoke (vyr::commands::editor);
    EXPECT_EQ (editor.mode, 1) << "the editor refused to be left";

    editor.mayLeave = true;
    invoke (vyr::commands::editor);
    EXPECT_EQ (editor.mode, 0) << "back from the online browser";
}
