#include "support/AllocationGuard.h"
#include "support/AudioFiles.h"
#include "support/DeviceStub.h"
#include "support/Hardship.h"
#include "support/TemporaryHome.h"
#include "support/TestServices.h"
#include "tools/recorder/MessageTexts.h"
#include "tools/recorder/VyrRecorder.h"
#include "tools/transport/VyrTransport.h"

#include <gmock/gmock.h>

namespace
{
using Settings = cmn::BaseRecorderSettings;
using test::DeviceStub;

constexpr int blockSize = 256;

/** The engine with its actions written down, and its question about the file left for the test to answer. */
class ScriptedRecorder : public cmn::BaseRecorder, private cmn::BaseRecorder::Listener
{
public:
    using BaseRecorder::BaseRecorder;

    ScriptedRecorder (std::shared_ptr<Settings> settings, std::shared_ptr<cmn::BaseRecorderHistory> history)
        : BaseRecorder (std::move (settings), std::move (history))
    {
        addListener (this);
    }

    ~ScriptedRecorder() override { close(); }

    std::vector<juce::String> events;
    std::vector<juce::File> proposals;
    std::function<void (const juce::File&)> answer;

private:
    void startRhythmPlayback() override { events.push_back ("start rhythm"); }
    void startBackingTrackPlayback() override { events.push_back ("start backing track"); }
    void stopPlayback() override { events.push_back ("stop playback"); }
    void showHistory() override { events.push_back ("history"); }
    void showFileLocation (const juce::File&) override { events.push_back ("location"); }
    void openRecordedFile (const juce::File&) override { events.push_back ("open"); }
    void copyPathToClipboard (const juce::File&) override { events.push_back ("clipboard"); }

    void chooseTargetFile (const juce::File& proposal, const juce::String&,
                           std::function<void (const juce::File&)> reply) override
    {
        proposals.push_back (proposal);
        answer = std::move (reply);
    }

    void recordingStarted (BaseRecorder*) override { events.push_back ("started"); }
    void recordingStopped (BaseRecorder*) override { events.push_back ("stopped"); }
    void recordingTimeChanged (BaseRecorder*) override
    {
        events.push_back ("second " + juce::String (getLastWholeSecond()));
    }
    void recordingHistoryChanged (BaseRecorder*) override { events.push_back ("history changed"); }
};

/** A ramp of exact 16-bit steps, left and right apart, so that every frame of a recording can be told apart. */
juce::AudioBuffer<float> makeBlock (int index, int numChannels = 2, int length = blockSize)
{
    juce::AudioBuffer<float> block (numChannels, length);

    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < length; ++i)
            block.setSample (channel, i, (float) (((index * length + i) % 1000) - 500 + channel * 7) / 32768.0f);

    return block;
}

struct RecordingEngine : testing::Test
{
    test::TestServices services;
    cmn::SettingsFile file { test::getHome().getChildFile ("recording.cfg") };
    std::shared_ptr<vyr::VyrRecorderSettings> settings = std::make_shared<vyr::VyrRecorderSettings> (
        file, services.getFormatManager(), Settings::Defaults { "VYR Recordings", 0x80003, 0x1, true, {} });
    std::shared_ptr<vyr::VyrRecordingHistory> history = std::make_shared<vyr::VyrRecordingHistory> (file);
    std::shared_ptr<ScriptedRecorder> recorder = std::make_shared<ScriptedRecorder> (settings, history);
    DeviceStub device { 2, 2, {}, 48000.0, blockSize };

    ~RecordingEngine() override
    {
        recorder.reset();
        settings->detach();
        history->detach();
    }

    void startDevice() { recorder->audioDeviceAboutToStart (&device); }

    /** One device block, in which the paths then add the given pieces. */
    void runBlock (const std::vector<std::pair<const juce::AudioBuffer<float>*, juce::uint32>>& taps,
                   int length = blockSize)
    {
        juce::AudioBuffer<float> outputs (2, length);
        outputs.clear();
        outputs.setSample (0, 0, 1.0f);
        recorder->audioDeviceIOCallbackWithContext (nullptr, 0, outputs.getArrayOfWritePointers(), 2, length, {});
        EXPECT_EQ (outputs.getMagnitude (0, length), 0.0f); // the recorder adds nothing to the output

        for (const auto& [piece, stage] : taps)
            recorder->addFrom (*piece, stage);
    }

    /** Records the blocks of the ramp at the output stage; the last one is dropped at the stop. */
    juce::File record (int numBlocks)
    {
        EXPECT_TRUE (recorder->startRecording());
        const auto target = recorder->getCurrentFile();

        for (int i = 0; i < numBlocks; ++i)
        {
            const auto block = makeBlock (i);
            runBlock ({ { &block, Settings::processedOutput } });
        }

        recorder->stopRecording();
        return target;
    }

    void quietActions()
    {
        for (const auto action : { Settings::showHistoryWindow, Settings::startRhythm, Settings::startBackingTrack,
                                   Settings::stopAnyPlayback })
            settings->setAction (action, false);
    }
};

TEST_F (RecordingEngine, StartingWhileTheDeviceIsStoppedCreatesNothing)
{
    EXPECT_FALSE (recorder->startRecording());
    startDevice();
    recorder->audioDeviceStopped();
    EXPECT_FALSE (recorder->startRecording());
    EXPECT_THAT (recorder->events, testing::IsEmpty());
    EXPECT_EQ (juce::File (settings->getFolder()).getNumberOfChildFiles (juce::File::findFiles), 0);
}

TEST_F (RecordingEngine, RecordsWhatWasTappedSampleForSampleAndFilesItInTheHistory)
{
    settings->setAction (Settings::copyPathToClipboard, true);
    startDevice();
    const auto target = record (20);

    const auto content = test::readAudioFile (target);
    ASSERT_EQ (content.getNumChannels(), 2);
    ASSERT_EQ (content.getNumSamples(), 19 * blockSize);

    for (int i = 0; i < 19; ++i)
    {
        const auto expected = makeBlock (i);

        for (int channel = 0; channel < 2; ++channel)
            for (int s = 0; s < blockSize; ++s)
                ASSERT_EQ (content.getSample (channel, i * blockSize + s), expected.getSample (channel, s))
                    << "block " << i << " channel " << channel << " frame " << s;
    }

    ASSERT_EQ (history->getNumItems(), 1);
    EXPECT_EQ (history->getItem (0)->file, target);
    EXPECT_THAT (recorder->events,
                 testing::ElementsAre ("started", "stopped", "history changed", "history", "clipboard"));
    EXPECT_EQ (recorder->getCurrentFile(), juce::File());
    EXPECT_THAT (test::takeTexts (services), testing::IsEmpty());
}

TEST_F (RecordingEngine, AllFourFormatsDecodeToTheRecordedLength)
{
    quietActions();
    startDevice();

    for (int index = 0; index < settings->getFormatNames().size(); ++index)
    {
        settings->setFormatIndex (index);
        const auto target = record (41);
        EXPECT_EQ (target.getFileExtension(), settings->getFormatExtension());
        EXPECT_EQ (test::readAudioFile (target).getNumSamples(), 40 * blockSize) << settings->getFormatNames()[index];
    }

    EXPECT_EQ (history->getNumItems(), 4);
}

TEST_F (RecordingEngine, OnlyTheChosenStagesAreRecordedAndTheyMix)
{
    quietActions();
    settings->setSources (Settings::processedOutput | Settings::rhythmPlayer);
    startDevice();
    ASSERT_TRUE (recorder->startRecording());
    const auto target = recorder->getCurrentFile();

    const auto block = makeBlock (0);
    const auto mono = makeBlock (1, 1);
    runBlock ({ { &block, Settings::processedOutput },
                { &block, Settings::rhythmPlayer },
                { &block, Settings::backingTrackPlayer },
                { &block, Settings::deviceInput } });
    runBlock ({ { &mono, Settings::processedOutput } }); // one channel feeds the left side only
    runBlock ({});
    recorder->stopRecording();

    const auto content = test::readAudioFile (target);
    ASSERT_EQ (content.getNumSamples(), 2 * blockSize);

    for (int s = 0; s < blockSize; ++s)
    {
        EXPECT_EQ (content.getSample (0, s), 2.0f * block.getSample (0, s));
        EXPECT_EQ (content.getSample (1, s), 2.0f * block.getSample (1, s));
        EXPECT_EQ (content.getSample (0, blockSize + s), mono.getSample (0, s));
        EXPECT_EQ (content.getSample (1, blockSize + s), 0.0f);
    }
}

TEST_F (RecordingEngine, RunsTheStartAndStopActionsOfThePreset)
{
    settings->setAction (Settings::startRhythm, true);
    settings->setAction (Settings::startBackingTrack, true);
    settings->setAction (Settings::stopAnyPlayback, true);
    settings->setAction (Settings::showHistoryWindow, false);
    settings->setAction (Settings::showFileLocation, true);
    settings->setAction (Settings::playRecording, true);
    startDevice();
    record (3);
    EXPECT_THAT (recorder->events, testing::ElementsAre ("start rhythm", "start backing track", "started", "stopped",
                                                         "stop playback", "history changed", "location", "open"));
}

TEST_F (RecordingEngine, AnnouncesEachWholeSecondFromTheFirst)
{
    quietActions();
    startDevice();
    ASSERT_TRUE (recorder->startRecording());
    const auto block = makeBlock (0);

    for (int i = 0; i < 48000 / blockSize + 2; ++i)
        runBlock ({ { &block, Settings::processedOutput } });

    EXPECT_TRUE (test::waitUntil ([&] { return std::ranges::count (recorder->events, "second 1") == 1; }));
    recorder->stopRecording();
    EXPECT_THAT (recorder->events, testing::Contains ("second 0"));
    EXPECT_EQ (std::ranges::count (recorder->events, "second 0"), 1);
}

TEST_F (RecordingEngine, StartingAgainFinishesTheFirstRecording)
{
    quietActions();
    startDevice();
    ASSERT_TRUE (recorder->startRecording());
    const auto first = recorder->getCurrentFile();
    ASSERT_TRUE (recorder->startRecording());
    EXPECT_NE (recorder->getCurrentFile(), first);
    EXPECT_THAT (recorder->events, testing::ElementsAre ("started", "stopped", "history changed", "started"));
    EXPECT_EQ (history->getItem (0)->file, first);
}

//==============================================================================
TEST_F (RecordingEngine, AskingAfterwardsKeepsTheChosenNameWithTheFormatsExtension)
{
    quietActions();
    settings->setAutomaticNaming (false);
    startDevice();
    const auto temporary = record (5);
    ASSERT_EQ (recorder->proposals.size(), 1u);
    EXPECT_EQ (recorder->proposals[0].getParentDirectory().getFullPathName(), settings->getFolder());
    ASSERT_TRUE (recorder->hasPendingRecording());

    const auto chosen = test::getHome().getChildFile ("idea");
    recorder->answer (chosen);
    EXPECT_FALSE (recorder->hasPendingRecording());
    EXPECT_EQ (test::readAudioFile (chosen.withFileExtension ("wav")).getNumSamples(), 4 * blockSize);
    EXPECT_EQ (history->getItem (0)->file, chosen.withFileExtension ("wav"));
    EXPECT_EQ (settings->getRecentFolder(), test::getHome().getFullPathName());
    EXPECT_FALSE (temporary.exists());

    // The dialog warned about "idea" only, so "idea.wav" being there asks again.
    record (5);
    recorder->answer (chosen);
    ASSERT_EQ (recorder->proposals.size(), 3u);
    EXPECT_EQ (recorder->proposals[2], chosen.withFileExtension ("wav"));
    EXPECT_TRUE (recorder->hasPendingRecording());
    recorder->answer (test::getHome().getChildFile ("second.wav"));
    EXPECT_EQ (history->getNumItems(), 2);
}

TEST_F (RecordingEngine, ACancelledQuestionDeletesTheTemporaryRecording)
{
    settings->setAutomaticNaming (false);
    settings->setAction (Settings::stopAnyPlayback, true);
    startDevice();
    const auto temporary = record (5);
    EXPECT_TRUE (temporary.existsAsFile());
    recorder->answer ({});
    EXPECT_EQ (history->getNumItems(), 0);
    EXPECT_THAT (recorder->events, testing::ElementsAre ("started", "stopped", "stop playback"));
    EXPECT_FALSE (temporary.exists());
}

TEST_F (RecordingEngine, AFailedCopyKeepsTheRecordingAndSaysWhere)
{
    quietActions();
    settings->setAutomaticNaming (false);
    startDevice();
    record (5);
    const auto chosen = test::getHome().getChildFile ("missing-folder/idea.wav");
    recorder->answer (chosen);

    const auto messages = test::takeTexts (services);
    ASSERT_EQ (messages.size(), 1u);
    EXPECT_THAT (messages[0],
                 testing::StartsWith ("Recording error: Unable to copy the recording to the file '"
                                      + chosen.getFullPathName().toStdString() + "'. The recording is kept as '"));
    const auto kept = juce::File (juce::String (messages[0])
                                      .fromLastOccurrenceOf ("kept as '", false, false)
                                      .upToLastOccurrenceOf ("'", false, false));
    EXPECT_EQ (test::readAudioFile (kept).getNumSamples(), 4 * blockSize);
    EXPECT_EQ (history->getNumItems(), 0);
}

TEST_F (RecordingEngine, AtShutdownARecordingThatWaitsForItsNameGetsTheAutomaticOne)
{
    quietActions();
    settings->setAutomaticNaming (false);
    startDevice();
    record (5);
    recorder.reset();

    ASSERT_EQ (history->getNumItems(), 1);
    const auto kept = history->getItem (0)->file;
    EXPECT_EQ (kept.getParentDirectory().getFullPathName(), settings->getFolder());
    EXPECT_EQ (test::readAudioFile (kept).getNumSamples(), 4 * blockSize);
}

TEST_F (RecordingEngine, ClosingDuringARecordingFinishesIt)
{
    startDevice();
    ASSERT_TRUE (recorder->startRecording());
    const auto block = makeBlock (0);
    runBlock ({ { &block, Settings::processedOutput } });
    runBlock ({});
    recorder.reset();
    ASSERT_EQ (history->getNumItems(), 1);
    EXPECT_EQ (test::readAudioFile (history->getItem (0)->file).getNumSamples(), blockSize);
}

//==============================================================================
TEST_F (RecordingEngine, LostBlocksKeepTheFileAndAreReported)
{
    quietActions();
    startDevice();
    ASSERT_TRUE (recorder->startRecording());
    const auto target = recorder->getCurrentFile();
    runBlock ({}, 40000); // longer than any block that the device announced
    runBlock ({});
    recorder->stopRecording();

    EXPECT_TRUE (target.existsAsFile());
    EXPECT_THAT (test::takeTexts (services), testing::ElementsAre (testing::HasSubstr (
                                                 "parts of the recording '" + target.getFullPathName().toStdString())));
    EXPECT_EQ (history->getNumItems(), 1);
}

TEST_F (RecordingEngine, AFullDiskKeepsWhatWasWrittenAndIsReported)
{
    quietActions();
    startDevice();
    juce::File target;

    {
        const test::FullDisk disk (20000);
        target = record (40);
    }

    EXPECT_TRUE (target.existsAsFile());
    EXPECT_THAT (test::takeTexts (services),
                 testing::ElementsAre (testing::HasSubstr ("Unable to write all of the recording")));
}

TEST_F (RecordingEngine, AFileThatCannotBeCreatedIsReported)
{
    startDevice();
    const auto folder = juce::File (settings->getFolder());
    ASSERT_TRUE (folder.createDirectory()); // a folder that exists, so that only the file fails
    folder.setReadOnly (true);

    {
        const test::OrdinaryUser user;
        EXPECT_FALSE (recorder->startRecording());
    }

    folder.setReadOnly (false);
    EXPECT_THAT (test::takeTexts (services),
                 testing::ElementsAre (testing::StartsWith ("Recording error: Unable to create the file '")));
    EXPECT_FALSE (recorder->isRecording());
}

TEST_F (RecordingEngine, TheDeviceBlockAndTheTapsAllocateNothing)
{
    quietActions();
    startDevice();
    ASSERT_TRUE (recorder->startRecording());
    const auto block = makeBlock (0);
    juce::AudioBuffer<float> outputs (2, blockSize);
    runBlock ({ { &block, Settings::processedOutput } });

    const auto count = test::countAllocations (
        [&]
        {
            for (int i = 0; i < 50; ++i)
            {
                recorder->audioDeviceIOCallbackWithContext (nullptr, 0, outputs.getArrayOfWritePointers(), 2,
                                                            blockSize - (i % 3), {});
                recorder->addFrom (block, Settings::processedOutput, 3);
            }
        });
    EXPECT_EQ (count, 0);
    recorder->stopRecording();
}

//==============================================================================
struct IdeasRecorder : testing::Test
{
    test::TestServices services;
    juce::AudioDeviceManager devices;
    vyr::OutputMixer mixer;
    vyr::VyrTransport transport { devices, mixer };
    std::shared_ptr<vyr::VyrRecorder> recorder = std::make_shared<vyr::VyrRecorder> (transport);
    DeviceStub device { 2, 2, {}, 48000.0, blockSize };

    IdeasRecorder()
    {
        transport.adoptPlayer (vyr::VyrTransport::Tool::recorder, recorder);
        auto& settings = *recorder->getSettings();
        settings.setAction (Settings::showHistoryWindow, false);
        mixer.audioDeviceAboutToStart (&device);
    }

    ~IdeasRecorder() override
    {
        transport.adoptPlayer (vyr::VyrTransport::Tool::recorder, nullptr);
        recorder.reset();
        mixer.audioDeviceStopped();
    }

    void runBlock (juce::AudioBuffer<float>& input)
    {
        juce::AudioBuffer<float> outputs (2, blockSize);
        mixer.audioDeviceIOCallbackWithContext (nullptr, 0, outputs.getArrayOfWritePointers(), 2, blockSize, {});
        recorder->tap (input, vyr::AudioTap::Stage::input, 0);
    }
};

TEST_F (IdeasRecorder, TheInputChoicesPutOneOrBothInputChannelsIntoTheRecording)
{
    using Choice = Settings::ChannelChoice;
    struct Case
    {
        Choice choice;
        int left, right; // input channel on each side, or -1 for silence
    };
    const Case cases[] { { Choice::inputLeft, 0, 0 },
                         { Choice::inputRight, 1, 1 },
                         { Choice::inputBoth, 0, 1 },
                         { Choice::output, -1, -1 } };

    for (const auto& [choice, left, right] : cases)
    {
        recorder->getSettings()->setChannelChoice (choice);
        recorder->start();
        ASSERT_TRUE (recorder->isPlaying());
        const auto target = recorder->getRecorder()->getCurrentFile();

        auto input = makeBlock (3);
        runBlock (input);
        runBlock (input);
        recorder->stop();
        EXPECT_FALSE (recorder->isPlaying());

        const auto content = test::readAudioFile (target);
        ASSERT_EQ (content.getNumSamples(), blockSize);

        for (const auto& [side, source] : { std::pair { 0, left }, std::pair { 1, right } })
            EXPECT_EQ (content.getSample (side, 10), source < 0 ? 0.0f : input.getSample (source, 10));
    }

    // The transport heard of each start and stop.
    EXPECT_TRUE (test::waitUntil ([&] { return ! transport.isRecording(); }));
}

TEST_F (IdeasRecorder, AChangeOfTheDevicesRateEndsTheRecording)
{
    recorder->start();
    ASSERT_TRUE (recorder->isPlaying());
    auto input = makeBlock (1);
    runBlock (input);
    runBlock (input);

    DeviceStub faster { 2, 2, {}, 96000.0, blockSize };
    mixer.audioDeviceStopped();
    mixer.audioDeviceAboutToStart (&faster);
    runBlock (input); // before the posted stop arrives
    runBlock (input);

    EXPECT_TRUE (test::waitUntil ([&] { return ! recorder->isPlaying(); }));
    ASSERT_EQ (recorder->getHistory()->getNumItems(), 1);
    EXPECT_EQ (test::readAudioFile (recorder->getHistory()->getItem (0)->file).getNumSamples(), blockSize)
        << "nothing at the new rate";
    EXPECT_THAT (test::takeTexts (services), testing::ElementsAre (testing::HasSubstr ("changed its sample rate")));
}

TEST_F (IdeasRecorder, ItsSettingsAndHistorySurviveARestart)
{
    recorder->getSettings()->setFormatIndex (3);
    recorder->start();
    juce::AudioBuffer<float> input = makeBlock (0);
    runBlock (input);
    runBlock (input);
    recorder->stop();
    const auto kept = recorder->getHistory()->getItem (0)->file;

    transport.adoptPlayer (vyr::VyrTransport::Tool::recorder, nullptr);
    recorder.reset();
    recorder = std::make_shared<vyr::VyrRecorder> (transport);

    EXPECT_EQ (recorder->getSettings()->getPreset().format, "FLAC file");
    ASSERT_EQ (recorder->getHistory()->getNumItems(), 1);
    EXPECT_EQ (recorder->getHistory()->getItem (0)->file, kept);
}

TEST_F (IdeasRecorder, AHistoryRequestThatOutlivesTheRecorderOpensNothing)
{
    vyr::VyrRecorder::showHistoryAsync (nullptr);
    vyr::VyrRecorder::showHistoryAsync (recorder.get());
    transport.adoptPlayer (vyr::VyrTransport::Tool::recorder, nullptr);
    recorder.reset();
    test::deliverPostedMessages();
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
}

} // namespace

namespace
{
struct RecorderThreads : RecordingEngine
{
};

TEST_F (RecorderThreads, StartAndStopWhileTheDeviceRuns)
{
    quietActions();
    startDevice();
    std::atomic<bool> running { true };

    std::thread audio (
        [&]
        {
            const auto block = makeBlock (0);
            juce::AudioBuffer<float> outputs (2, blockSize);

            while (running)
            {
                recorder->audioDeviceIOCallbackWithContext (nullptr, 0, outputs.getArrayOfWritePointers(), 2, blockSize,
                                                            {});
                recorder->addFrom (block, Settings::processedOutput);
                std::this_thread::sleep_for (std::chrono::microseconds (200));
            }
        });

    for (int take = 0; take < 10; ++take)
    {
        ASSERT_TRUE (recorder->startRecording());
        juce::Thread::sleep (20);
        recorder->stopRecording();
    }

    running = false;
    audio.join();
    EXPECT_EQ (history->getNumItems(), 10);

    for (int i = 0; i < history->getNumItems(); ++i)
        EXPECT_EQ (test::readAudioFile (history->getItem (i)->file).getNumSamples() % blockSize, 0);
}
} // namespace
