#include "support/Hardship.h"
#include "support/Screen.h"
#include "support/TemporaryHome.h"
#include "support/TestServices.h"
#include "tools/panel/VyrToolsManager.h"
#include "tools/recorder/VyrRecorder.h"
#include "tools/recorder/VyrRecorderEditor.h"
#include "tools/recorder/VyrRecordingHistoryComp.h"
#include "tools/transport/VyrTransport.h"

#include <gmock/gmock.h>

namespace
{
using Settings = cmn::BaseRecorderSettings;

/** A recorder on a transport whose device never runs; its recordings are written by hand. */
struct RecorderScreen : testing::Test
{
    test::TestServices services;
    test::ScopedLook look;
    juce::AudioDeviceManager devices;
    vyr::OutputMixer mixer;
    std::shared_ptr<vyr::VyrTransport> transport = std::make_shared<vyr::VyrTransport> (devices, mixer);
    std::shared_ptr<vyr::VyrRecorder> recorder = std::make_shared<vyr::VyrRecorder> (*transport);

    RecorderScreen() { transport->adoptPlayer (vyr::VyrTransport::Tool::recorder, recorder); }

    ~RecorderScreen() override
    {
        transport->adoptPlayer (vyr::VyrTransport::Tool::recorder, nullptr);
        recorder.reset();
    }

    juce::File addRecording (const juce::String& name, int seconds, const juce::File& folder = test::getHome())
    {
        const auto file = folder.getChildFile (name);
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (new juce::FileOutputStream (file), 8000.0, 2, 16, {}, 0));
        juce::AudioBuffer<float> tone (2, 8000 * seconds);

        for (int i = 0; i < tone.getNumSamples(); ++i)
            tone.setSample (0, i, 0.1f * std::sin ((float) i * 0.2f)), tone.setSample (1, i, tone.getSample (0, i));

        writer->writeFromAudioSampleBuffer (tone, 0, tone.getNumSamples());
        writer.reset();
        recorder->getHistory()->addFile (file);
        juce::Thread::sleep (5); // apart in time, so that the order is certain
        return file;
    }
};

TEST_F (RecorderScreen, TheHistoryOpensOnTheNewestRecordingAndPlaysIt)
{
    addRecording ("first idea.wav", 3);
    const auto newest = addRecording ("second idea.wav", 2);
    const auto gone = addRecording ("gone.wav", 1);
    gone.deleteFile();

    test::TestWindow window ({ 100, 100, 420, 520 });
    auto& view = window.make<vyr::VyrRecordingHistoryComp> ({ 10, 10, 400, 500 }, recorder->getRecorder(), nullptr);
    test::handleScreenEvents();
    test::takeSnapshot (view, "recorder-history");

    EXPECT_EQ (recorder->getHistory()->getNumItems(), 2); // the missing file was dropped at once
    auto* selected = view.getTree().getSelectedItem (0);
    ASSERT_NE (selected, nullptr);
    EXPECT_EQ (selected->getUniqueName(), newest.getFullPathName());
    EXPECT_EQ (selected->getParentItem()->getUniqueName(), "Today");
    EXPECT_THAT (selected->getTooltip().toStdString(), testing::HasSubstr (", length: 00:00:02"));

    EXPECT_TRUE (view.keyPressed (juce::KeyPress (juce::KeyPress::spaceKey)));
    EXPECT_TRUE (view.isPreviewLoaded());
    EXPECT_TRUE (view.getStopButton().isVisible());
    EXPECT_FALSE (view.getPlayButton().isVisible());
    test::takeSnapshot (view, "recorder-history-playing");

    view.getProgressStrip().mouseDown (juce::MouseEvent (
        juce::Desktop::getInstance().getMainMouseSource(), { (float) view.getProgressStrip().getWidth() / 2, 1.0f }, {},
        0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &view.getProgressStrip(), &view.getProgressStrip(), juce::Time(), {},
        juce::Time(), 1, false));
    EXPECT_NEAR (view.getTransport().getCurrentPosition(), 1.0, 0.1);

    EXPECT_FALSE (view.keyPressed (juce::KeyPress (juce::KeyPress::spaceKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_TRUE (view.keyPressed (juce::KeyPress (juce::KeyPress::spaceKey)));
    EXPECT_FALSE (view.isPreviewLoaded());
}

TEST_F (RecorderScreen, DeletingAsksOnceThenRemovesTheFileAndKeepsWhatCouldNotBeDeleted)
{
    const auto older = addRecording ("older.wav", 1);
    const auto newer = addRecording ("newer.wav", 1);

    {
        test::TestWindow window ({ 100, 100, 420, 520 });
        auto& view = window.make<vyr::VyrRecordingHistoryComp> ({ 10, 10, 400, 500 }, recorder->getRecorder(), nullptr);
        test::handleScreenEvents();

        view.deleteSelected();
        auto questions = services.takeMessages();
        ASSERT_EQ (questions.size(), 1u);
        EXPECT_EQ (questions[0].text, "Do you want to delete selected recording from disk?");
        questions[0].callback (1);
        EXPECT_FALSE (newer.exists());
        EXPECT_EQ (view.getTree().getSelectedItem (0)->getUniqueName(), older.getFullPathName());

        // The second time nothing is asked; a file that will not go stays listed, and the user learns why.
        older.getParentDirectory().setReadOnly (true);
        {
            const test::OrdinaryUser user;
            view.deleteSelected();
        }
        older.getParentDirectory().setReadOnly (false);
        EXPECT_THAT (
            services.takeMessageTexts(),
            testing::ElementsAre (juce::String ("Unable to delete the recording '") + older.getFullPathName() + "'."));
        EXPECT_TRUE (older.exists());
        EXPECT_EQ (recorder->getHistory()->getNumItems(), 1);
    }

    // The view's closing stored the shorter history.
    const cmn::SettingsFile stored (cmn::AppServices::getSettingsFile ("recording", "cfg"));
    recorder->getHistory()->save();
    EXPECT_EQ (stored.getXmlValue ("rec_history")->getNumChildElements(), 1);
}

TEST_F (RecorderScreen, DeletingAClosedGroupDeletesAllOfItsRecordings)
{
    const auto first = addRecording ("first.wav", 1);
    const auto second = addRecording ("second.wav", 1);

    test::TestWindow window ({ 100, 100, 420, 520 });
    auto& view = window.make<vyr::VyrRecordingHistoryComp> ({ 10, 10, 400, 500 }, recorder->getRecorder(), nullptr);
    auto* group = view.getTree().getRootItem()->getSubItem (0);
    group->setOpen (false);
    group->setSelected (true, true);
    EXPECT_TRUE (view.getDeleteButton().isEnabled());
    EXPECT_FALSE (view.getPlayButton().isEnabled());

    view.deleteSelected();
    auto questions = services.takeMessages();
    ASSERT_EQ (questions.size(), 1u);
    EXPECT_EQ (questions[0].text, "Do you want to delete selected recordings from disk?");
    questions[0].callback (1);

    EXPECT_FALSE (first.exists());
    EXPECT_FALSE (second.exists());
    EXPECT_EQ (recorder->getHistory()->getNumItems(), 0);
    EXPECT_EQ (view.getTree().getRootItem()->getNumSubItems(), 0);
}

TEST_F (RecorderScreen, AnEmptyHistoryShowsTheHintInTheDialog)
{
    test::TestWindow window ({ 100, 100, 600, 700 });
    juce::Component::SafePointer<juce::Component> dialog =
        vyr::VyrRecordingHistoryComp::showHistoryDialog (recorder->getRecorder(), false, {});
    ASSERT_NE (dialog.getComponent(), nullptr);
    test::handleScreenEvents();
    test::takeSnapshot (*dialog->getTopLevelComponent(), "recorder-history-dialog");
    EXPECT_FALSE (test::find<juce::TreeView> (*dialog).isVisible());
}

//==============================================================================
TEST_F (RecorderScreen, TheSheetWritesEachChangeIntoTheSettings)
{
    test::TestWindow window ({ 100, 100, 720, 260 });
    auto& sheet = window.make<vyr::VyrRecorderSheet> ({ 10, 10, 700, 240 }, recorder->getSettings());
    auto& settings = *recorder->getSettings();
    test::handleScreenEvents();

    for (int tab = 0; tab < sheet.getNumTabs(); ++tab)
    {
        sheet.setCurrentTabIndex (tab);
        test::handleScreenEvents();
        test::takeSnapshot (sheet, "recorder-sheet-" + juce::String (tab + 1));
    }

    EXPECT_GE (sheet.getContentWidth(), 650);

    // Only the shown tab's page is among the sheet's children.
    sheet.setCurrentTabIndex (0);
    test::findButton (sheet, "Backing track player output").triggerClick();
    test::findButton (sheet, "Rhythm player output").triggerClick();
    test::handleScreenEvents();
    EXPECT_EQ (settings.getPreset().rec, 0x80000u);
    test::find<juce::ComboBox> (sheet).setSelectedId (1, juce::sendNotificationSync); // "No record"
    EXPECT_EQ (settings.getPreset().rec, 0u); // recorded as the defaults, until a switch changes it
    EXPECT_EQ (settings.getSources(), 0x80003u);

    sheet.setCurrentTabIndex (1);
    const auto combos = test::findAll<juce::ComboBox> (sheet);
    ASSERT_EQ (combos.size(), 2u);

    test::findButton (sheet, "Template help").triggerClick();
    test::takeSnapshot (test::waitForModal(), "recorder-template-help");
    juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
    test::handleScreenEvents();

    combos[1]->setSelectedId (2, juce::sendNotificationSync); // "Ask after recording"
    EXPECT_FALSE (settings.isAutomaticNaming());
    for (auto* editor : test::findAll<juce::TextEditor> (sheet))
        EXPECT_FALSE (editor->isEnabled());

    sheet.setCurrentTabIndex (3);
    test::findButton (sheet, "Copy the recording path to Clipboard").triggerClick();
    test::handleScreenEvents();
    EXPECT_TRUE (settings.getAction (Settings::copyPathToClipboard));
}

TEST_F (RecorderScreen, ThePanelLocksTheSheetAndShowsTheTimeWhileRecording)
{
    vyr::VyrToolsManager::Context context;
    context.transport = transport;
    context.pageMakers[vyr::VyrToolsManager::recorderPage] = &vyr::VyrRecorderEditor::makePage;
    vyr::VyrToolsManager manager (nullptr, context);
    auto* page = dynamic_cast<vyr::VyrRecorderEditor*> (manager.getPage (vyr::VyrToolsManager::recorderPage));
    ASSERT_NE (page, nullptr);

    test::TestWindow window ({ 100, 100, 1100, 280 });
    window.add (*page, { 0, 0, 1100, 280 });
    test::handleScreenEvents();
    test::takeSnapshot (*page, "recorder-panel");
    EXPECT_EQ (page->getSettingsArea().getWidth(),
               std::min (page->getWidth() - page->getSettingsArea().getX(),
                         page->getSheet().getContentWidth() + cmn::charWidthUnits (4.0f))
                   + 20);
    EXPECT_TRUE (page->getSheet().getAllControls().front()->isEnabled());

    page->recordingStarted();
    EXPECT_FALSE (page->getSheet().getAllControls().front()->isEnabled());
    EXPECT_TRUE (page->getIndicator().isVisible());

    for (const auto& [seconds, shown] : { std::pair { 59, 59 }, std::pair { 60, 60 }, std::pair { -4, 0 } })
    {
        page->recordingPositionChanged (seconds);
        EXPECT_EQ (page->getIndicator().getSeconds(), shown);
    }

    test::handleScreenEvents();
    test::takeSnapshot (*page, "recorder-panel-recording");

    page->recordingStopped();
    EXPECT_TRUE (page->getSheet().getAllControls().front()->isEnabled());
    EXPECT_FALSE (page->getIndicator().isVisible());
    window.removeChildComponent (page);
}

} // namespace
