#include "app/LobbyAudioDeviceParts.h"
#include "app/OnlineUtils.h"
#include "base/VyrCommands.h"
#include "platform/Launcher.h"
#include "support/Screen.h"
#include "support/TemporaryHome.h"
#include "ui/lobby/ProductLobby.h"
#include "ui/lobby/VyrBackupNameTemplate.h"
#include "ui/lobby/VyrLobbyPageBackup.h"
#include "ui/lobby/VyrLobbyPageHelp.h"
#include "ui/lobby/VyrLobbyPagePrefs.h"
#include "ui/lobby/VyrLobbyView.h"
#include "ui/mainwindow/TransportControl.h"
#include "ui/mainwindow/VyrClientWnd.h"
#include "widgets/controls/LobbyBackButton.h"

#include <gmock/gmock.h>

namespace
{
using test::ProductLobby;
using vyr::VyrLobbyView;

TEST_F (ProductLobby, ListsItsPagesAndOffersBackupOnlyWhileADocumentIsEdited)
{
    auto lobby = openLobby (5);
    EXPECT_THAT (pageIds (*lobby), testing::ElementsAre (0, 1, 2, 3, 5, cmn::LobbyViewBase::quitPageId));
    EXPECT_EQ (lobby->getCurrentPage()->getName(), "Help");

    lobby->selectPage (1, 0);
    EXPECT_EQ (lobby->getCurrentPage()->getName(), "Audio");
}

TEST_F (ProductLobby, TheHelpCommandOpensTheHelpPageAndBackReturnsToTheDefaultView)
{
    window->makeLobbyView = [] (vyr::VyrClientWnd& client) { return std::make_shared<VyrLobbyView> (client); };
    window->setSize (1100, 760);
    window->showInitialView();

    EXPECT_TRUE (window->perform (juce::ApplicationCommandTarget::InvocationInfo (vyr::commands::help)));
    ASSERT_TRUE (test::waitUntil ([this] { return window->getViewKind() == cmn::ClientWndBase::ViewKind::lobby; }));
    EXPECT_EQ (window->getLobbyView()->getCurrentPage()->getName(), "Help");

    window->perform (juce::ApplicationCommandTarget::InvocationInfo (vyr::commands::options));
    test::deliverPostedMessages();
    EXPECT_EQ (window->getLobbyView()->getCurrentPage()->getName(), "Preferences") << "in the open view";

    window->getLobbyView()->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    ASSERT_TRUE (test::waitUntil ([this] { return window->getViewKind() == cmn::ClientWndBase::ViewKind::welcome; }));
    EXPECT_EQ (window->getLobbyView(), nullptr);
}

TEST_F (ProductLobby, SiteLinksFindTheSiteOffTheMessageThread)
{
    app->getSettings().setValue (cmn::OnlineUtils::siteAddressKey, "http://127.0.0.1:9");
    std::mutex lock;
    juce::StringArray opened;
    platform::ScopedOpener opener (
        [&] (const juce::String& target)
        {
            const std::scoped_lock held (lock);
            opened.add (target);
            return true;
        });

    vyr::VyrShowQuickStartButton manual;
    manual.triggerClick();
    cmn::LanguagePrefs language (vyr::VyrLobbyPagePrefs::languageFilesPath);
    language.getLanguageBox().setSelectedId (cmn::LanguagePrefs::downloadItemId);
    window->perform (juce::ApplicationCommandTarget::InvocationInfo (vyr::commands::communityForum));

    const auto count = [&]
    {
        const std::scoped_lock held (lock);
        return opened.size();
    };
    ASSERT_TRUE (test::waitUntil ([&] { return count() == 3; }));
    opened.sort (false);
    EXPECT_EQ (opened, juce::StringArray ("http://127.0.0.1:9/doc/korvane-vrd-manual.pdf", "http://127.0.0.1:9/forums/",
                                          "http://127.0.0.1:9/korvane-vyr-language-files"));
    test::deliverPostedMessages();
    EXPECT_EQ (language.getLanguageBox().getSelectedId(), 1) << "the choice goes back to the language";
}

TEST_F (ProductLobby, TheManualSaysWhyItCouldNotBeOpened)
{
    app->getSettings().setValue (cmn::OnlineUtils::siteAddressKey, "http://127.0.0.1:9");
    const platform::ScopedOpener noBrowser ([] (const juce::String&) { return false; });

    vyr::VyrShowQuickStartButton manual;
    manual.triggerClick();

    auto& box = test::waitForModal<juce::AlertWindow>();
    juce::String text;

    for (auto* label : test::findAll<juce::Label> (box))
        text << label->getText();

    EXPECT_EQ (box.getName(), "Error");
    EXPECT_TRUE (text.contains ("Quick Start Manual could not be opened: no web browser could be started.")) << text;
    box.exitModalState (0);
    test::deliverPostedMessages();
}

TEST_F (ProductLobby, LeavingIsPostedAndDroppedWithTheView)
{
    window->showView (cmn::ClientWndBase::ViewKind::welcome);
    auto lobby = openLobby (0);
    lobby->buttonClicked (lobby->getBackButton());
    lobby = nullptr;
    EXPECT_NO_THROW (test::deliverPostedMessages());
}

TEST_F (ProductLobby, TheFirstRunShowsTheDefaultPreferences)
{
    auto lobby = openLobby (0);
    auto& prefs = dynamic_cast<vyr::VyrLobbyPagePrefs&> (*lobby->getCurrentPage());
    std::map<juce::String, bool> states;

    for (auto* toggle : test::findAll<cmn::LobbySwitchButton> (prefs))
        states[toggle->getLabel().getText()] = toggle->getSwitch().getToggleState();

    EXPECT_THAT (states, testing::ElementsAre (testing::Pair ("Auto save changes", false),
                                               testing::Pair ("Check for updates on startup", testing::_),
                                               testing::Pair ("Prevent Screensaver while running", false),
                                               testing::Pair ("Show splitter bypass switch", false),
                                               testing::Pair ("Show tooltips", true)));

    auto& numbering = test::find<vyr::VyrPresetNumberingFormat> (prefs).getCombo();
    EXPECT_EQ (numbering.getText(), "01A-32D");
    numbering.setSelectedId (1);
    test::deliverPostedMessages();
    EXPECT_EQ (app->getSettings().getIntValue ("vyr.preset.num.format", 1), 0);
    EXPECT_EQ (numbering.getItemText (0), "000-127");
}

TEST_F (ProductLobby, TheTemplateEditorStoresEveryKeyAndEscapeBringsTheOldOneBack)
{
    vyr::VyrBackupNameTemplate editor;
    editor.setSize (400, 24);
    EXPECT_EQ (editor.getEditor().getBounds(), juce::Rectangle<int> (200, 0, 170, 24));

    auto& adapter = app->getAppAdapter();
    const auto before = adapter.getBackupNameTemplate();
    editor.getEditor().setText ("Mine %Y", true);
    test::deliverPostedMessages();
    EXPECT_EQ (adapter.getBackupNameTemplate(), "Mine %Y");

    editor.getEditor().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, 0, 0));
    test::deliverPostedMessages();
    EXPECT_EQ (adapter.getBackupNameTemplate(), before);
    EXPECT_EQ (editor.getEditor().getText(), before);

    const auto help = juce::StringArray::fromLines (vyr::VyrBackupNameTemplate::getHelpText());
    EXPECT_EQ (help[4], "- %app is replaced by the application name.");
}

TEST_F (ProductLobby, TheBackupPageListsTenExistingRecentBackupsOnce)
{
    app->registerRecentKind (vyr::VyrLobbyPageBackup::recentKind);
    auto& files = app->getRecentFiles (vyr::VyrLobbyPageBackup::recentKind);
    files.setMaxNumberOfItems (20);

    for (int i = 12; --i >= 0;)
    {
        const auto file = test::getHome().getChildFile ("backup" + juce::String (i) + ".vyrbak");
        ASSERT_TRUE (file.replaceWithText ("x"));
        files.addFile (file);
    }

    files.addFile (test::getHome().getChildFile ("gone.vyrbak"));

    VyrLobbyView lobby (*window);
    vyr::VyrLobbyPageBackup page (4, lobby);
    EXPECT_EQ (page.getRecentEntries().getNumFiles(), 10);
    EXPECT_EQ (page.getRecentEntries().getFile (0).getFileNameWithoutExtension(), "backup0");
    EXPECT_FALSE (page.getImportSelectedButton().isEnabled()) << "nothing is selected at first";
    EXPECT_EQ (files.getNumFiles(), 12) << "the missing one is dropped from the program's list";

    page.updateRecentList (false);
    EXPECT_TRUE (page.getImportSelectedButton().isEnabled());
}

TEST (HelpPage, NamesTheFormatAndWritesToTheMaker)
{
    EXPECT_EQ (vyr::VyrLobbyPageHelp::getFormatSuffix (juce::AudioProcessor::wrapperType_VST3), " (VST3)");
    EXPECT_EQ (vyr::VyrLobbyPageHelp::getFormatSuffix (juce::AudioProcessor::wrapperType_Standalone), "");
    EXPECT_THAT (vyr::VyrFeedbackButton::getFeedbackAddress().toStdString(),
                 testing::EndsWith ("?subject=Korvane%20Vorda%20feedback"));
}

TEST_F (ProductLobby, TheDeviceRateSizeAndChannelsChosenOnThePageSurviveARestart)
{
    fakeAudio = true;
    restart();
    juce::AudioDeviceManager::AudioDeviceSetup chosen;
    {
        auto lobby = openLobby (1);
        const auto panel = [&] { return test::find<cmn::LobbyAudioDevicesPage> (*lobby).getSettingsPanel(); };
        ASSERT_NE (panel(), nullptr);
        ASSERT_EQ (panel()->getOutputCombo()->getText(), "Fake Interface");

        panel()->getOutputCombo()->setSelectedId (3);
        test::deliverPostedMessages();

        panel()->getSampleRateCombo()->setSelectedId (48000);
        test::deliverPostedMessages();
        panel()->getBufferSizeCombo()->setSelectedId (512);
        test::deliverPostedMessages();
        panel()->getInputChannelList()->flipEnablement (1);
        test::deliverPostedMessages();
        EXPECT_EQ (panel()->getOutputCombo()->getText(), "Second Interface");
        chosen = app->getAudioDeviceManager().getAudioDeviceSetup();
        EXPECT_NE (chosen.inputChannels.toInteger(), 0b11) << "the channels have changed";
    } // leaving the settings stores the device's state

    restart();
    auto& devices = app->getAudioDeviceManager();
    const auto setup = devices.getAudioDeviceSetup();
    ASSERT_NE (devices.getCurrentAudioDevice(), nullptr);
    EXPECT_EQ (devices.getCurrentAudioDevice()->getName(), "Second Interface");
    EXPECT_EQ (setup.outputDeviceName, "Second Interface");
    EXPECT_EQ (setup.inputDeviceName, chosen.inputDeviceName);
    EXPECT_EQ (setup.sampleRate, 48000.0);
    EXPECT_EQ (setup.bufferSize, 512);
    EXPECT_EQ (setup.inputChannels, chosen.inputChannels);
    EXPECT_EQ (setup.outputChannels, chosen.outputChannels);
}

TEST_F (ProductLobby, ADroppedLanguageTranslatesTheScreensAfterARestartAndJunkIsRefused)
{
    const auto drop = [this] (const juce::File& file)
    {
        ASSERT_TRUE (window->isInterestedInFileDrag ({ file.getFullPathName() }));
        window->filesDropped ({ file.getFullPathName() }, 10, 10);
    };
    const auto takeAlertText = []
    {
        auto& box = test::waitForModal<juce::AlertWindow>();
        juce::String text;

        for (auto* label : test::findAll<juce::Label> (box))
            text << label->getText();

        box.exitModalState (0);
        test::deliverPostedMessages();
        return text;
    };

    const auto junk = test::getHome().getChildFile ("junk.vrd_lang");
    ASSERT_TRUE (junk.replaceWithText ("this is no language file"));
    drop (junk);
    EXPECT_THAT (takeAlertText().toStdString(),
                 testing::EndsWith ("Invalid language file format: " + junk.getFullPathName().toStdString()));
    EXPECT_TRUE (app->getLocalization().isDefaultLanguage());

    const auto dropped = test::getHome().getChildFile ("Deutsch.vrd_lang");
    ASSERT_TRUE (dropped.replaceWithText ("language: Deutsch\n\"Preferences\" = \"Einstellungen\"\n"
                                          "\"Help\" = \"Hilfe\"\n\"UI Language\" = \"Sprache\"\n"));
    drop (dropped);
    EXPECT_THAT (takeAlertText().toStdString(), testing::HasSubstr ("restart")) << "the new language needs a restart";

    restart();
    auto lobby = openLobby (0);
    EXPECT_EQ (lobby->getCurrentPage()->getName(), "Einstellungen");
    auto& language = test::find<cmn::LanguagePrefs> (*lobby->getCurrentPage());
    EXPECT_EQ (language.getLanguageBox().getText(), "Deutsch");
    EXPECT_TRUE (language.getInfoButton().isEnabled());
    EXPECT_THAT (cmn::LanguagePrefs::describeLanguage (app->getLocalization().getCurrentLanguage(), 105).toStdString(),
                 testing::HasSubstr ("Deutsch"));
}

TEST_F (ProductLobby, Snapshots)
{
    test::TestWindow screen { { 50, 50, 1100, 760 } };
    auto lobby = openLobby (0);
    screen.add (*lobby, { 0, 0, 1100, 760 });

    for (auto [id, name] : { std::pair { 0, "lobby-preferences" }, std::pair { 1, "lobby-audio-devices" },
                             std::pair { 5, "lobby-help" } })
    {
        lobby->selectPage (id, 0);
        test::handleScreenEvents();
        test::takeSnapshot (*lobby, name);
    }

    VyrLobbyView backupLobby (*window);
    vyr::VyrLobbyPageBackup backup (4, backupLobby);
    screen.add (backup, { 0, 0, 800, 700 });
    test::handleScreenEvents();
    test::takeSnapshot (backup, "lobby-backup");
}

} // namespace
