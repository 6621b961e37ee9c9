#include "app/RecentFileSelector.h"
#include "base/VyrCommands.h"
#include "support/Screen.h"
#include "support/Signals.h"
#include "support/TemporaryHome.h"
#include "support/TestServices.h"
#include "support/UserInput.h"
#include "tools/panel/VyrToolsManager.h"
#include "tools/recorder/VyrRecorder.h"
#include "tools/recorder/VyrRecordingHistoryComp.h"
#include "tools/trackview/VyrPlayerEditor.h"
#include "widgets/dialogs/ModalDialog.h"
#include "widgets/eq/MultiBandEQEditor.h"

#include <gmock/gmock.h>

namespace
{
using namespace vyr;

juce::File writeTone (const juce::File& file, double seconds, double frequency = 220.0)
{
    constexpr double rate = 22050.0;
    const auto frames = (int) (seconds * rate);
    juce::WavAudioFormat wav;
    file.deleteFile();
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (new juce::FileOutputStream (file), rate, 2, 16, {}, 0));
    juce::AudioBuffer<float> buffer (2, frames);
    const auto tone = test::sine (frequency, 0.5f, frames, rate);

    for (int i = 0; i < frames; ++i) // a swell, so that the waveform has a shape
    {
        const auto swell = 0.3f + 0.7f * std::abs (std::sin ((float) i / (float) frames * 9.0f));
        buffer.setSample (0, i, tone[(size_t) i] * swell);
        buffer.setSample (1, i, tone[(size_t) i] * swell * 0.6f);
    }

    writer->writeFromAudioSampleBuffer (buffer, 0, frames);
    return file;
}

/** The program's backing-track player on a transport whose device never runs, and a tools panel for its page. */
struct PlayerScreen : testing::Test
{
    test::TestServices services;
    test::ScopedLook look;
    juce::AudioDeviceManager devices;
    OutputMixer mixer;
    std::shared_ptr<VyrTransport> transport = std::make_shared<VyrTransport> (devices, mixer);
    std::shared_ptr<VyrAudioPlayer> player = std::make_shared<VyrAudioPlayer> (*transport, nullptr);
    juce::File folder = juce::File::createTempFile ("tracks");

    PlayerScreen()
    {
        transport->adoptPlayer (VyrTransport::Tool::backingTrack, player);
        folder.createDirectory();
    }

    ~PlayerScreen() override
    {
        transport->adoptPlayer (VyrTransport::Tool::backingTrack, nullptr);
        player.reset();
        test::deliverPostedMessages();
        folder.deleteRecursively();
    }

    void load (const juce::File& file)
    {
        auto track = std::make_shared<VyrAudioFile>();
        ASSERT_TRUE (track->load (cmn::FileURL (file), VyrAudioFile::defaultQuality, nullptr).wasOk());
        ASSERT_TRUE (player->setLoadedFile (track));
        test::deliverPostedMessages();
    }

    VyrToolsManager::Context makeContext()
    {
        VyrToolsManager::Context context;
        context.transport = transport;
        context.pageMakers[VyrToolsManager::backingTrackPage] = &VyrPlayerEditor::makePage;
        return context;
    }
};

/** The page's EQ call-out, once it is open. */
cmn::ModalDialog& openEq (VyrPlayerEditor& page)
{
    page.showAudioEqEditor();
    return test::waitForModal<cmn::ModalDialog>();
}

/** The player's page in a window of its own, on a tools panel of the fixture's transport. */
struct PageWindow
{
    explicit PageWindow (PlayerScreen& screen) : manager (&parent, screen.makeContext()) {}

    juce::Component parent;
    VyrToolsManager manager;
    test::TestWindow window { { 50, 50, 1000, 260 } };
    VyrPlayerEditor& page = window.make<VyrPlayerEditor> (juce::Rectangle<int> { 0, 0, 1000, 260 }, manager);
};

TEST_F (PlayerScreen, ARenamedCopyOfATrackOpensAsItWasLeft)
{
    const auto original = writeTone (folder.getChildFile ("take one.wav"), 4.0);
    load (original);

    {
        VyrPlaybackTimeline timeline (transport);
        timeline.setSize (600, 160);
        EXPECT_EQ (timeline.getZoom(), VyrPlaybackTimeline::defaultZoom);
        EXPECT_FALSE (timeline.isLooping());
        EXPECT_EQ (timeline.getLoopRange(), juce::Range (0.0, 4.0));

        timeline.setGainDb (-6.0f);
        timeline.setPan (-0.5f);
        timeline.setZoom (80, false);
        timeline.setLooping (true);
        timeline.setLoopRange (1.0, 2.5);
        timeline.setPosition (1.5);
        timeline.setCatchPlayhead (false);
        timeline.setRatePercent (50);
        auto eq = player->getEq (true);
        eq->setActive (true);
        eq->setBandGain (3, 5.0);
    }

    // Another track starts afresh, and takes no EQ from the one before.
    load (writeTone (folder.getChildFile ("other.wav"), 2.0, 330.0));
    {
        VyrPlaybackTimeline timeline (transport);
        EXPECT_FALSE (timeline.isLooping());
        EXPECT_EQ (timeline.getZoom(), VyrPlaybackTimeline::defaultZoom);
        EXPECT_EQ (player->getEq (false), nullptr);
        EXPECT_NEAR (player->getGain(), 1.0f, 1.0e-6f);
    }

    const auto renamed = folder.getChildFile ("renamed copy.wav");
    ASSERT_TRUE (original.copyFileTo (renamed));
    load (renamed);
    VyrPlaybackTimeline timeline (transport);
    timeline.setSize (600, 160);

    EXPECT_NEAR (timeline.getGainDb(), -6.0f, 0.01f);
    EXPECT_NEAR (player->getGain(), juce::Decibels::decibelsToGain (-6.0f), 1.0e-4f);
    EXPECT_FLOAT_EQ (player->getPan(), -0.5f);
    EXPECT_EQ (timeline.getZoom(), 80);
    EXPECT_TRUE (timeline.isLooping());
    EXPECT_TRUE (player->isLooping());
    EXPECT_EQ (timeline.getLoopRange(), juce::Range (1.0, 2.5));
    EXPECT_NEAR (timeline.getPosition(), 1.5, 1.0e-9);
    EXPECT_NEAR (player->getPositionSeconds(), 1.5, 0.001);
    EXPECT_FALSE (timeline.isCatchingPlayhead());
    EXPECT_EQ (player->getPlaybackRatePercent(), 100); // the rate always starts at 100 %

    const auto eq = player->getEq (false);
    ASSERT_NE (eq, nullptr);
    EXPECT_TRUE (player->isPlayerEqEnabled());
    EXPECT_NEAR (eq->getBandGainDb (3), 5.0, 1.0e-3);
}

TEST_F (PlayerScreen, StoredValuesOutsideTheirRangesAreClamped)
{
    const auto file = writeTone (folder.getChildFile ("short.wav"), 3.0);
    load (file);
    juce::PropertiesFile stored (VyrPlaybackTimeline::getTrackSettingsFile (player->getAudioFileHash()), {});
    stored.setValue ("time.zoom", 500);
    stored.setValue ("gain.db", -200.0);
    stored.setValue ("pan", 3.0);
    stored.setValue ("pos", 99.0);
    stored.setValue ("loop.start", 2.5);
    stored.setValue ("loop.end", 1.0);
    stored.setValue ("eq", "not an element");
    ASSERT_TRUE (stored.save());

    VyrPlaybackTimeline timeline (transport);
    EXPECT_EQ (timeline.getZoom(), 100);
    EXPECT_EQ (timeline.getGainDb(), -100.0f);
    EXPECT_EQ (player->getGain(), 0.0f);
    EXPECT_EQ (player->getPan(), 1.0f);
    EXPECT_EQ (timeline.getPosition(), 3.0);
    EXPECT_EQ (timeline.getLoopRange(), juce::Range (1.0, 1.0));
    EXPECT_EQ (player->getEq (false), nullptr);
}

TEST_F (PlayerScreen, ALoopKeepsItsMovedEdgeAndAtLeastItsMinimumLength)
{
    load (writeTone (folder.getChildFile ("three seconds.wav"), 3.0));
    VyrPlaybackTimeline timeline (transport);
    EXPECT_EQ (timeline.getMinimumLoopLength(), 0.5);

    struct Case
    {
        double start, end;
        bool movingEnd;
        double to, expectedStart, expectedEnd;
    };

    const Case cases[] = {
        { 1.8, 2.6, true, 2.0, 1.5, 2.0 },  // the start yields
        { 1.8, 2.6, true, 1.0, 1.0, 1.8 },  // past the start: turned round
        { 0.0, 3.0, false, 2.8, 2.5, 3.0 }, // against the end with the minimum length
        { 1.0, 2.0, false, 1.7, 1.7, 2.2 }, // the end yields
        { 1.0, 2.0, false, 2.8, 2.0, 2.8 }, // past the end: turned round
        { 0.0, 2.0, true, 0.2, 0.0, 0.5 },  // against the start
    };

    for (const auto& c : cases)
    {
        timeline.setLoopRange (c.start, c.end);
        c.movingEnd ? timeline.setLoopEnd (c.to) : timeline.setLoopStart (c.to);
        EXPECT_NEAR (timeline.getLoopRange().getStart(), c.expectedStart, 1.0e-9) << c.to;
        EXPECT_NEAR (timeline.getLoopRange().getEnd(), c.expectedEnd, 1.0e-9) << c.to;
    }

    timeline.setLooping (true);
    timeline.setLoopRange (1.0, 2.0);
    timeline.moveToEnd();
    EXPECT_EQ (timeline.getPosition(), 2.0);
    timeline.setLooping (false);
    timeline.moveToEnd();
    EXPECT_EQ (timeline.getPosition(), 3.0);
    timeline.moveToStart();
    EXPECT_EQ (timeline.getPosition(), 0.0);

    load (writeTone (folder.getChildFile ("blip.wav"), 0.3));
    VyrPlaybackTimeline shortOne (transport);
    EXPECT_NEAR (shortOne.getMinimumLoopLength(), 0.3, 1.0e-4);
}

TEST_F (PlayerScreen, ZoomKeepsThePlayheadWhereItIsAndTheViewInsideTheTrack)
{
    load (writeTone (folder.getChildFile ("long.wav"), 20.0));
    VyrPlaybackTimeline timeline (transport);
    timeline.setSize (800, 160);
    timeline.setZoom (100, false);
    timeline.setPosition (8.0);
    const auto pixel = [&]
    { return (timeline.getPosition() - timeline.getViewRange().getStart()) * timeline.getPixelsPerSecond(); };
    const auto before = pixel();

    timeline.setZoom (50, false);
    EXPECT_NEAR (pixel(), before, 1.0);
    EXPECT_GE (timeline.getViewRange().getStart(), 0.0);
    EXPECT_LE (timeline.getViewRange().getEnd(), 20.0);

    timeline.setViewRange (-5.0, 3.0);
    EXPECT_EQ (timeline.getViewRange(), juce::Range (0.0, 8.0));
    timeline.setViewRange (18.0, 26.0);
    EXPECT_EQ (timeline.getViewRange(), juce::Range (12.0, 20.0));

    timeline.setZoom (1, false); // the whole track is never narrower than the view
    EXPECT_EQ (timeline.getViewRange(), juce::Range (0.0, 20.0));
    EXPECT_FALSE (timeline.getScrollBar().isVisible());
}

TEST_F (PlayerScreen, TheWheelScrollsAndWithCtrlZoomsAndPlaybackHoldsTheScrollBar)
{
    load (writeTone (folder.getChildFile ("wheel.wav"), 30.0));
    VyrPlaybackTimeline timeline (transport);
    timeline.setSize (800, 160);
    timeline.setZoom (50, false);
    timeline.setViewRange (10.0, 10.0 + timeline.getViewRange().getLength());
    const auto width = timeline.getViewRange().getLength();
    auto& view = timeline.getView();

    const auto turn = [&] (float deltaY, juce::ModifierKeys mods)
    {
        const auto now = juce::Time::getCurrentTime();
        const juce::MouseEvent event (juce::Desktop::getInstance().getMainMouseSource(), { 10.0f, 10.0f }, mods, 0.0f,
                                      0.0f, 0.0f, 0.0f, 0.0f, &view, &view, now, { 10.0f, 10.0f }, now, 1, false);
        view.mouseWheelMove (event, { 0.0f, deltaY, false, false, false });
        test::deliverPostedMessages();
    };

    turn (0.1f, {});
    EXPECT_NEAR (timeline.getViewRange().getStart(), 10.0 - 0.1 * width, 1.0e-6);
    turn (0.5f, juce::ModifierKeys::ctrlModifier);
    EXPECT_EQ (timeline.getZoom(), 40);

    // While it plays and follows the play head, the scroll bar cannot take the view away.
    timeline.startPlayback();
    test::deliverPostedMessages();
    ASSERT_TRUE (transport->isBackingTrackPlaying());
    const auto view0 = timeline.getViewRange();
    timeline.getScrollBar().setCurrentRangeStart (20.0, juce::sendNotificationSync);
    EXPECT_EQ (timeline.getViewRange(), view0);
    EXPECT_EQ (timeline.getScrollBar().getCurrentRangeStart(), view0.getStart()); // and the thumb stays with it

    player->stop();
    test::deliverPostedMessages();
    timeline.getScrollBar().setCurrentRangeStart (20.0, juce::sendNotificationSync);
    EXPECT_NEAR (timeline.getViewRange().getStart(), 20.0, 1.0e-6);
}

TEST (PlayerIndicator, ShowsMinutesSecondsAndTenthsWithoutHours)
{
    using Digits = std::array<int, 5>;
    EXPECT_EQ (VyrPlayerIndicator::toDigits (59.96), (Digits { 0, 0, 5, 9, 9 }));
    EXPECT_EQ (VyrPlayerIndicator::toDigits (3725.5), (Digits { 0, 2, 0, 5, 5 }));
    EXPECT_EQ (VyrPlayerIndicator::toDigits (0.0), (Digits { 0, 0, 0, 0, 0 }));
    // Truncated, never rounded up; fractions that binary holds a hair low still show their tenths.
    for (const auto& [seconds, digits] : {
             std::pair { 4.3, Digits { 0, 0, 0, 4, 3 } }, std::pair { 0.7, Digits { 0, 0, 0, 0, 7 } },
             std::pair { 70.1, Digits { 0, 1, 1, 0, 1 } }, std::pair { 59.9996, Digits { 0, 0, 5, 9, 9 } },
             std::pair { 0.09999, Digits { 0, 0, 0, 0, 0 } }, std::pair { 599.99, Digits { 0, 9, 5, 9, 9 } },
             std::pair { 3599.95, Digits { 5, 9, 5, 9, 9 } }, std::pair { 3600.0, Digits { 0, 0, 0, 0, 0 } },
             std::pair { 206400.0 / 48000.0, Digits { 0, 0, 0, 4, 3 } }, // a play head at 4.3 s
         })
        EXPECT_EQ (VyrPlayerIndicator::toDigits (seconds), digits) << seconds;

    using Comp = VyrPlaybackTimeline::VyrTimelineComp;
    EXPECT_EQ (Comp::formatRulerLabel (1), "0:01");
    EXPECT_EQ (Comp::formatRulerLabel (75), "1:15");
    EXPECT_EQ (Comp::formatRulerLabel (600), "10:00");
    EXPECT_EQ (Comp::formatRulerLabel (-5), "-0:05");
}

TEST_F (PlayerScreen, ThePageFollowsTheTrackAndItsControlsReachThePlayer)
{
    PageWindow shown (*this);
    auto& page = shown.page;
    test::handleScreenEvents();
    test::takeSnapshot (page, "backing-track-empty");

    EXPECT_EQ (page.getTimeline(), nullptr);
    EXPECT_FALSE (page.getRateBox().isVisible());
    EXPECT_TRUE (page.getOpenButton().isVisible());
    EXPECT_FALSE (page.getTimelineArea().isEmpty());

    load (writeTone (folder.getChildFile ("groove.wav"), 12.0));
    ASSERT_NE (page.getTimeline(), nullptr);
    EXPECT_TRUE (page.getRateBox().isVisible());
    EXPECT_EQ (page.getRateBox().getText(), "100%");
    EXPECT_EQ (page.getNameLabel().getText(), "groove");
    ASSERT_NE (page.getLevelMeter(), nullptr);

    page.getRateBox().setSelectedId (50, juce::sendNotificationSync);
    EXPECT_EQ (player->getPlaybackRatePercent(), 50);
    EXPECT_EQ (page.getRateBox().getText(), "50%");
    page.backingTrackStateChanged(); // a track opens at its own pace
    EXPECT_EQ (player->getPlaybackRatePercent(), 100);
    EXPECT_EQ (page.getRateBox().getText(), "100%");

    page.getPanKnob().setValue (-40.0, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (player->getPan(), -0.4f);
    EXPECT_FLOAT_EQ (page.getTimeline()->getPan(), -0.4f);

    // Moving the level changes the player; letting go of it also keeps it.
    services.getSettings().removeValue (VyrPlaybackTimeline::levelKey);
    page.setLevelValue (-12.0);
    EXPECT_NEAR (player->getGain(), juce::Decibels::decibelsToGain (-12.0f), 1.0e-4f);
    EXPECT_FALSE (services.getSettings().containsKey (VyrPlaybackTimeline::levelKey));
    page.meterGainDragEnded (page.getLevelMeter(), 0.0f, -12.0f);
    EXPECT_EQ (services.getSettings().getDoubleValue (VyrPlaybackTimeline::levelKey), -12.0);

    auto timeline = page.getTimeline();
    test::click (page.getLoopButton());
    test::deliverPostedMessages();
    EXPECT_TRUE (timeline->isLooping());
    test::click (page.getLoopButton());
    test::deliverPostedMessages();
    EXPECT_FALSE (timeline->isLooping());

    // Two quick loop toggles flip the button at once and apply in their order.
    EXPECT_TRUE (VyrPlaybackTimeline::toggleLooping (&page));
    EXPECT_TRUE (page.getLoopButton().getToggleState());
    EXPECT_TRUE (VyrPlaybackTimeline::toggleLooping (&page));
    EXPECT_FALSE (page.getLoopButton().getToggleState());
    test::deliverPostedMessages();
    EXPECT_FALSE (timeline->isLooping());

    // "Assign loop end" switches looping on and ends the loop where the command came.
    timeline->setPosition (6.0);
    page.assignLoopEnd();
    timeline->setPosition (2.0);
    test::deliverPostedMessages();
    EXPECT_TRUE (timeline->isLooping());
    EXPECT_TRUE (page.getLoopButton().getToggleState());
    EXPECT_EQ (timeline->getLoopRange(), juce::Range (0.0, 6.0));

    timeline->setLoopRange (3.0, 7.5);
    page.timelineTimeChanged (4.3);
    timeline->setPosition (4.3);
    EXPECT_TRUE (test::waitUntil ([&] { return timeline->getWaveform()->isLoaded(); }));
    test::handleScreenEvents();
    test::takeSnapshot (page, "backing-track-page");

    page.resetLoop();
    test::deliverPostedMessages();
    EXPECT_FALSE (timeline->isLooping());
    EXPECT_EQ (timeline->getLoopRange(), juce::Range (0.0, 12.0));

    EXPECT_TRUE (page.performToolCommand (commands::restartBackingTrack));
    test::deliverPostedMessages();
    EXPECT_EQ (timeline->getPosition(), 0.0);
    EXPECT_TRUE (player->isPlaying()); // stopped, so the restart also starts

    // While playing it only moves to the start: the track is neither stopped nor started again.
    struct Counter : VyrTransport::Listener
    {
        void backingTrackStarted() override { ++changes; }
        void backingTrackStopped() override { ++changes; }
        int changes = 0;
    } counter;
    transport->addListener (&counter);
    timeline->setPosition (5.0);
    EXPECT_NEAR (player->getPositionSeconds(), 5.0, 0.01);
    EXPECT_TRUE (page.performToolCommand (commands::restartBackingTrack));
    test::deliverPostedMessages();
    EXPECT_EQ (timeline->getPosition(), 0.0);
    EXPECT_NEAR (player->getPositionSeconds(), 0.0, 0.01);
    EXPECT_TRUE (player->isPlaying());
    EXPECT_EQ (counter.changes, 0);
    transport->removeListener (&counter);
    player->stop();
}

TEST_F (PlayerScreen, OpenRecentAndTheEmptyAreaLoadTracksThroughTheFileDialog)
{
    services.registerRecentKind ("vyr.audio"); // as the program does at its start

    // The dialog's requests, answered by the test as a user would.
    std::vector<VyrAudioPlayer::FileRequest> requests;
    std::function<void (const juce::Array<juce::URL>&)> answer;
    player->setFileDialog (
        [&] (const auto& request, auto chosen)
        {
            requests.push_back (request);
            answer = std::move (chosen);
        });
    const auto choose = [&] (const juce::File& file)
    {
        answer ({ juce::URL (file) });
        ASSERT_TRUE (
            test::waitUntil ([&] { return player->getAudioFileName() == file.getFileNameWithoutExtension(); }));
        test::deliverPostedMessages();
    };

    PageWindow shown (*this);
    auto& page = shown.page;
    test::handleScreenEvents();

    test::click (page.getOpenButton());
    test::deliverPostedMessages();
    ASSERT_EQ (requests.size(), 1u);
    EXPECT_EQ (requests[0].title, "Load audio file");
    EXPECT_EQ (requests[0].filters, services.getFormatManager().getWildcardForAllFormats());
    EXPECT_EQ (requests[0].folder, test::getHome()) << "a fresh home has no documents folder";
    answer ({}); // cancelled
    test::deliverPostedMessages();
    EXPECT_FALSE (player->isAudioFileLoaded());

    // Without a track, a click where the timeline goes asks for one too.
    test::click ({ page, page.getTimelineArea().getCentre() });
    test::deliverPostedMessages();
    ASSERT_EQ (requests.size(), 2u);
    const auto groove = writeTone (folder.getChildFile ("groove.wav"), 4.0);
    choose (groove);
    ASSERT_NE (page.getTimeline(), nullptr);

    // With one, that click lands on the timeline and seeks.
    test::handleScreenEvents();
    test::click ({ page, page.getTimelineArea().getCentre() });
    test::deliverPostedMessages();
    EXPECT_EQ (requests.size(), 2u);
    EXPECT_GT (player->getPositionSeconds(), 0.5);

    // Open starts where the last track came from.
    const auto ballad = writeTone (folder.getChildFile ("ballad.wav"), 3.0, 330.0);
    test::click (page.getOpenButton());
    test::deliverPostedMessages();
    ASSERT_EQ (requests.size(), 3u);
    EXPECT_EQ (requests[2].folder, folder);
    choose (ballad);

    // Recent lists both, the last first, and opens the one chosen; its folder tab opens the dialog there.
    test::click (page.getRecentButton());
    auto& selector = test::find<RecentFileSelector> (test::waitForModal<juce::Component>());
    auto& files = test::find<cmn::AppListBox> (*selector.getTabs().getTabContentComponent (0));
    ASSERT_EQ (files.getModel()->getNumRows(), 2);
    files.selectRow (1);
    ASSERT_TRUE (test::waitUntil ([&] { return player->getAudioFileName() == "groove"; }));
    test::deliverPostedMessages();

    test::click (page.getRecentButton());
    auto& again = test::find<RecentFileSelector> (test::waitForModal<juce::Component>());
    again.getTabs().setCurrentTabIndex (1);
    test::find<cmn::AppListBox> (*again.getTabs().getTabContentComponent (1)).selectRow (0);
    ASSERT_TRUE (test::waitUntil ([&] { return requests.size() == 4u; }));
    EXPECT_EQ (requests[3].folder, folder);
    player->setFileDialog ({});
}

TEST_F (PlayerScreen, ThePlayersHistoryCallPlaysTheNewestRecordingAndTheTransportsRequestOnlyOpensIt)
{
    auto recorder = std::make_shared<VyrRecorder> (*transport);
    transport->adoptPlayer (VyrTransport::Tool::recorder, recorder);
    recorder->getHistory()->addFile (writeTone (folder.getChildFile ("older idea.wav"), 1.0));
    juce::Thread::sleep (5); // apart in time, so that the order is certain
    const auto newest = writeTone (folder.getChildFile ("newest idea.wav"), 1.0, 330.0);
    recorder->getHistory()->addFile (newest);

    const auto openedHistory = []() -> cmn::BaseRecorderHistoryComp&
    { return test::find<cmn::BaseRecorderHistoryComp> (test::waitForModal()); };

    {
        PageWindow shown (*this);
        player->showRecordingHistory (true);
        auto& view = openedHistory();
        ASSERT_TRUE (test::waitUntil ([&] { return view.isPreviewLoaded(); }));
        EXPECT_EQ (view.getTree().getSelectedItem (0)->getUniqueName(), newest.getFullPathName());
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        test::handleScreenEvents();
    }

    transport->showRecordingHistory();
    auto& view = openedHistory();
    test::deliverPostedMessages();
    EXPECT_FALSE (view.isPreviewLoaded());
    EXPECT_EQ (view.getTree().getSelectedItem (0)->getUniqueName(), newest.getFullPathName());
    juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
    test::handleScreenEvents();

    transport->adoptPlayer (VyrTransport::Tool::recorder, nullptr);
}

TEST_F (PlayerScreen, DraggingOverTheWaveformSelectsTheLoopAndAClickMovesThePlayhead)
{
    load (writeTone (folder.getChildFile ("drag.wav"), 10.0));
    test::TestWindow window ({ 50, 50, 820, 200 });
    auto& timeline = window.make<VyrPlaybackTimeline> ({ 10, 10, 800, 180 }, transport);
    timeline.setZoom (1, false);
    timeline.setLooping (true);
    EXPECT_TRUE (test::waitUntil ([&] { return timeline.getWaveform()->isLoaded(); }));
    test::handleScreenEvents();

    auto& view = timeline.getView();
    const auto y = view.getHeight() / 2;
    const auto pps = timeline.getPixelsPerSecond();
    const auto xOf = [&] (double t) { return juce::roundToInt (t * pps); };

    test::click ({ view, { xOf (7.0), y } });
    test::handleScreenEvents();
    EXPECT_NEAR (timeline.getPosition(), 7.0, 1.0 / pps);
    EXPECT_NEAR (player->getPositionSeconds(), 7.0, 1.0 / pps);

    test::dragInSteps ({ view, { xOf (2.0), y } }, { 2, 0 }, 2);
    test::handleScreenEvents();
    EXPECT_EQ (timeline.getSelection().getLength(), 0.0); // 4 pixels do not select
    EXPECT_NEAR (timeline.getPosition(), 2.0, 1.0 / pps);

    test::dragInSteps ({ view, { xOf (8.0), y } }, { 5, 0 }, 1);
    test::handleScreenEvents();
    EXPECT_NEAR (timeline.getLoopRange().getLength(), 5.0 / pps, 1.0e-9);

    test::dragInSteps ({ view, { xOf (3.0), y } }, { (xOf (6.0) - xOf (3.0)) / 6, 0 }, 6);
    test::handleScreenEvents();
    EXPECT_NEAR (timeline.getLoopRange().getStart(), 3.0, 1.5 / pps);
    EXPECT_NEAR (timeline.getLoopRange().getEnd(), 6.0, 1.5 / pps);
    test::takeSnapshot (timeline, "backing-track-timeline");

    // The dragged play head tells where it is while the position waits for the release.
    struct Times : VyrTimelineListener
    {
        void timelineTimeChanged (double seconds) override { last = seconds; }
        double last = -1.0;
    } times;

    timeline.addListener (&times);
    test::moveMouse ({ view, { xOf (3.0), y } });
    test::pressMouse();
    test::moveMouse ({ view, { xOf (3.0) + 20, y } });
    test::moveMouse ({ view, { xOf (4.5), y } });
    view.repaint();
    test::handleScreenEvents();
    // A slow build may see the last move arrive a turn later.
    EXPECT_TRUE (test::waitUntil ([&] { return std::abs (times.last - 4.5) < 1.5 / pps; })) << times.last;
    EXPECT_NEAR (timeline.getPosition(), 3.0, 1.5 / pps);
    test::releaseMouse();
    test::handleScreenEvents();
    EXPECT_NEAR (timeline.getPosition(), 4.5, 1.5 / pps);
    EXPECT_NEAR (player->getPositionSeconds(), 4.5, 1.5 / pps);
    EXPECT_NEAR (timeline.getLoopRange().getStart(), 3.0, 1.5 / pps); // a play-head drag selects nothing
    timeline.removeListener (&times);
}

TEST_F (PlayerScreen, AnEqLeftFlatIsRemovedWhenItsPopupCloses)
{
    load (writeTone (folder.getChildFile ("eq.wav"), 3.0));
    PageWindow shown (*this);
    auto& page = shown.page;

    auto& dialog = openEq (page);
    ASSERT_NE (player->getEq (false), nullptr);
    auto& editor = test::find<cmn::MultiBandEQEditor> (dialog);
    test::takeSnapshot (dialog, "backing-track-eq");
    editor.getEq().setActive (true);
    cmn::ModalDialog::deleteAll();
    test::handleScreenEvents();

    EXPECT_EQ (player->getEq (false), nullptr);
    EXPECT_FALSE (page.getEqButton().getToggleState());

    // One band moved keeps the EQ, and the button shows it on.
    page.showAudioEqEditor();
    test::waitForModal<cmn::ModalDialog>();
    auto eq = player->getEq (false);
    eq->setActive (true);
    eq->setBandGain (2, -4.0);
    cmn::ModalDialog::deleteAll();
    test::handleScreenEvents();
    EXPECT_EQ (player->getEq (false), eq);
    EXPECT_TRUE (page.getEqButton().getToggleState());

    // So does an output gain alone, which a flat set of bands would otherwise throw away.
    eq->setBandGain (2, 0.0);
    eq->setOutputGainDb (3.0f);
    page.eqEditorClosed (eq);
    EXPECT_EQ (player->getEq (false), eq);
    eq->setOutputGainDb (0.0f);
    page.eqEditorClosed (eq);
    EXPECT_EQ (player->getEq (false), nullptr);
}

TEST_F (PlayerScreen, TheOpenEqFollowsALoadedStateAndClosesWhenTheTrackChanges)
{
    load (writeTone (folder.getChildFile ("first.wav"), 3.0));
    PageWindow shown (*this);
    auto& page = shown.page;

    auto& dialog = openEq (page);
    auto eq = player->getEq (false);
    ASSERT_NE (eq, nullptr);
    auto& enable = test::findButton (dialog, "Enable");

    // A state loaded into the EQ, as a preset or a track's settings bring, sets both switches.
    for (const bool on : { false, true, false })
    {
        juce::XmlElement stored ("eq");
        auto other = std::make_shared<cmn::MultiBandEQ> (VyrAudioPlayer::eqBands);
        other->setActive (on);
        other->saveState (stored);
        eq->loadState (stored);
        EXPECT_EQ (enable.getToggleState(), on);
        EXPECT_EQ (page.getEqButton().getToggleState(), on);
    }
    test::takeSnapshot (dialog, "backing-track-eq-off");

    // Left on and shaped, it still closes with its track, and the panel shows the new track's EQ: none.
    eq->setActive (true);
    eq->setBandGain (2, -6.0);
    load (writeTone (folder.getChildFile ("second.wav"), 2.0));
    EXPECT_TRUE (test::waitUntil ([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }));
    cmn::ModalDialog::deleteAll();
    EXPECT_EQ (player->getEq (false), nullptr);
    EXPECT_FALSE (page.getEqButton().getToggleState());
}

} // namespace
