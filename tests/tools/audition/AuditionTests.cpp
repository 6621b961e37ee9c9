#include "support/AllocationGuard.h"
#include "support/Hardship.h"
#include "support/HeadlessEngine.h"
#include "support/Presets.h"
#include "support/TemporaryHome.h"
#include "tools/audition/LoopFileReader.h"
#include "tools/audition/VyrAudition.h"

#include <gmock/gmock.h>

#include <future>

namespace
{
using vyr::VyrAudition;

constexpr double toneFrequency = 441.0;
constexpr float toneLevel = 0.5f;

juce::File getSettings()
{
    return test::getHome().getChildFile ("audition.cfg");
}

/** The longest run of samples that are all but silent: a dropped read-ahead shows as a whole block of them. */
int longestSilence (test::Samples samples)
{
    int longest = 0, run = 0;
    for (const auto sample : samples)
        longest = std::max (longest, run = std::abs (sample) < 1e-3f ? run + 1 : 0);
    return longest;
}

/** Drives a store as the engine does, and counts what the audio thread allocated. */
struct Driver
{
    explicit Driver (VyrAudition& storeToDrive, int blockSize) : store (storeToDrive), block (blockSize) {}

    void record (const test::Signal& input)
    {
        for (size_t start = 0; start < input.size(); start += (size_t) block)
        {
            const auto count = (int) std::min ((size_t) block, input.size() - start);
            allocations += test::countAllocations (
                [&] { store.recordBlock (input.data() + start, input.data() + start, count, 0); });
        }
    }

    test::Signal play (int length)
    {
        test::Signal left ((size_t) length), right ((size_t) length);

        for (int start = 0; start < length; start += block)
        {
            const auto count = std::min (block, length - start);
            float* const channels[] { left.data() + start, right.data() + start };
            juce::AudioBuffer<float> piece (channels, 2, count);
            allocations += test::countAllocations ([&] { store.renderPlayback (piece, 0); });
            pace (count);
        }

        EXPECT_EQ (left, right);
        return left;
    }

    /** A device plays in real time; the read-ahead keeps up with ten times that, even in a slow build. */
    void pace (int frames)
    {
        if ((framesSincePause += frames) >= framesPerPause)
            juce::Thread::sleep (1), framesSincePause = 0;
    }

    static constexpr int framesPerPause = 512;

    VyrAudition& store;
    const int block;
    int framesSincePause = 0;
    long allocations = 0;
};

test::Signal tone (double rate, double seconds)
{
    return test::sine (toneFrequency, toneLevel, (int) (rate * seconds), rate);
}

/** Records a tone at 44.1 kHz and stops, which leaves the write to the store. */
void recordTone (VyrAudition& store, double seconds)
{
    store.prepareToPlay (512, 44100.0);
    store.startRecording();
    Driver (store, 512).record (tone (44100.0, seconds));
    store.stop();
}

bool waitForFile (const VyrAudition& store)
{
    return test::waitUntil ([&] { return store.getLoopFile().existsAsFile(); });
}

TEST (Audition, RecordsWithFadesAndReplaysEveryPassWithoutAGap)
{
    const test::TestServices services;
    constexpr double rate = 44100.0;
    VyrAudition store (getSettings());
    store.prepareToPlay (256, rate);
    Driver driver (store, 256);

    store.startRecording();
    ASSERT_TRUE (store.isRecording());
    const auto input = tone (rate, 1.0);
    driver.record (input);
    store.stop();

    // 2205 frames fade in at 44.1 kHz, and the last frame is silent.
    ASSERT_DOUBLE_EQ (store.getLengthSeconds(), 1.0);
    store.startPlayback();
    const auto firstPass = driver.play (44100);
    EXPECT_FLOAT_EQ (firstPass[1], input[1] * 2.0f / 2205.0f);
    EXPECT_FLOAT_EQ (firstPass[3000], input[3000]);
    EXPECT_EQ (firstPass.back(), 0.0f);

    // From memory while the file is written, then from the file from the next pass on.
    const auto memory = driver.play (100);
    EXPECT_THAT (memory, testing::Pointwise (testing::FloatEq(), test::Samples (firstPass).first (100)));
    ASSERT_TRUE (waitForFile (store));
    const auto restOfPass = driver.play (44000);
    EXPECT_FALSE (store.isStreaming());
    EXPECT_THAT (restOfPass, testing::Pointwise (testing::FloatEq(), test::skip (firstPass, 100)));

    const auto streamed = driver.play (44100 * 3);
    EXPECT_TRUE (store.isStreaming());

    for (int pass = 0; pass < 3; ++pass)
        EXPECT_LT (test::largestDifference (test::Samples (streamed).subspan ((size_t) pass * 44100, 44100), firstPass),
                   1.5 / 32768.0)
            << "pass " << pass;

    EXPECT_EQ (driver.allocations, 0);
    EXPECT_EQ (store.getLoopFile().getParentDirectory().getFileName(), "AuditionFiles");
    EXPECT_THAT (store.getLoopFile().getFileName().toStdString(), testing::MatchesRegex ("audition_[0-9a-f]+\\.wav"));
}

TEST (Audition, StreamsTheStoredLoopAgainAfterARestartAtAnotherRate)
{
    const test::TestServices services;
    juce::File written;
    {
        // Quit before the write has started: the file is written all the same, and stored.
        VyrAudition store (getSettings());
        recordTone (store, 0.5);
        written = store.getFolder();
    }

    VyrAudition store (getSettings());
    ASSERT_TRUE (store.hasLoop());
    EXPECT_EQ (store.getLoopFile().getParentDirectory(), written);

    store.prepareToPlay (480, 48000.0);
    EXPECT_DOUBLE_EQ (store.getLengthSeconds(), 0.5);

    Driver driver (store, 480);
    store.startPlayback();
    const auto output = driver.play (48000 * 2);

    // Four passes with a fade down to silence and up again at each joint, but no dropped block.
    EXPECT_LT (longestSilence (output), 32);
    EXPECT_GT (test::levelAtDb (test::Samples (output).subspan (2000, 16384), toneFrequency, 48000.0), -7.5);
    EXPECT_EQ (driver.allocations, 0);
}

TEST (Audition, StoresItsLoopWhenAskedAndLeavesAFailureToTheCaller)
{
    test::TestServices services;
    VyrAudition store (getSettings());
    recordTone (store, 0.25);
    store.finishPendingWrites();
    ASSERT_TRUE (store.getLoopFile().existsAsFile());

    {
        const test::FullDisk disk (10);
        const auto saved = store.saveSettings();
        EXPECT_TRUE (saved.failed());
        EXPECT_TRUE (saved.getErrorMessage().endsWith (getSettings().getFullPathName())) << saved.getErrorMessage();
    }

    EXPECT_TRUE (services.takeMessages().empty()) << "the program quits after its own box";
    EXPECT_FALSE (VyrAudition (getSettings()).hasLoop());

    EXPECT_TRUE (store.saveSettings().wasOk());
    EXPECT_EQ (VyrAudition (getSettings()).getLoopFile(), store.getLoopFile());
}

TEST (Audition, ALoopLeftWithoutAFileForgetsTheOlderOneAtTheNextStart)
{
    for (const auto failedWrite : { false, true })
    {
        SCOPED_TRACE (failedWrite ? "a take whose write failed" : "a take with no frames");
        test::TestServices services;
        {
            VyrAudition store (getSettings());
            recordTone (store, 0.25);
        }
        ASSERT_TRUE (VyrAudition (getSettings()).hasLoop());

        {
            VyrAudition store (getSettings());

            if (failedWrite)
            {
                recordTone (store, 0.25);
                const test::FullDisk disk (10);
                store.finishPendingWrites();
            }
            else
            {
                recordTone (store, 0.0);
                store.finishPendingWrites();
            }

            ASSERT_EQ (store.getLoopFile(), juce::File());
        }

        EXPECT_TRUE (juce::PropertiesFile (getSettings(), {}).containsKey ("file"));
        EXPECT_EQ (juce::PropertiesFile (getSettings(), {}).getValue ("file"), "");
        EXPECT_FALSE (VyrAudition (getSettings()).hasLoop());
        services.takeMessages();
    }
}

TEST (Audition, AFileWrittenWhileTheDeviceChangedRatePlaysAtTheNewRate)
{
    const test::TestServices services;
    VyrAudition store (getSettings());
    store.prepareToPlay (512, 44100.0);
    store.startRecording();
    Driver (store, 512).record (tone (44100.0, 0.5));
    store.stop();

    store.prepareToPlay (480, 48000.0); // before the delayed write begins
    ASSERT_TRUE (waitForFile (store));
    store.startPlayback();
    EXPECT_TRUE (store.isStreaming());
    EXPECT_DOUBLE_EQ (store.getLengthSeconds(), 0.5);

    const auto output = Driver (store, 480).play (24000);
    EXPECT_GT (test::levelAtDb (test::Samples (output).subspan (4000, 16384), toneFrequency, 48000.0), -7.5);
}

TEST (Audition, WrapsALoopShorterThanABlockAsOftenAsNeeded)
{
    const test::TestServices services;
    VyrAudition store (getSettings());
    store.prepareToPlay (512, 44100.0);
    Driver driver (store, 512);

    store.startRecording();
    test::Signal input (100, 0.25f);
    driver.record (input);
    store.stop();
    store.startPlayback();

    const auto output = driver.play (512);
    for (size_t i = 0; i < output.size(); ++i)
        ASSERT_FLOAT_EQ (output[i], output[i % 100]) << i;
    EXPECT_DOUBLE_EQ (store.getPositionSeconds(), 12.0 / 44100.0);
}

TEST (Audition, SendsChangesOnlyForWhatChangedAndKeepsOldLoopFiles)
{
    const test::TestServices services;
    VyrAudition store (getSettings());
    store.prepareToPlay (64, 44100.0);

    struct Counter : juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
        int count = 0;
    } counter;
    store.addChangeListener (&counter);

    store.stop();
    store.startPlayback();
    test::deliverPostedMessages();
    EXPECT_EQ (counter.count, 0);
    EXPECT_EQ (store.getState(), VyrAudition::State::stopped);

    juce::StringArray files;
    for (int take = 0; take < 2; ++take)
    {
        store.startRecording();
        Driver (store, 64).record (tone (44100.0, 0.1));
        store.stop();
        ASSERT_TRUE (waitForFile (store));
        files.add (store.getLoopFile().getFullPathName());
    }

    EXPECT_GE (counter.count, 1);
    EXPECT_NE (files[0], files[1]);
    EXPECT_TRUE (juce::File (files[0]).existsAsFile());
    store.removeChangeListener (&counter);
}

TEST (Audition, NumbersTheFolderPastPlainFilesOfItsName)
{
    const test::TestServices services;
    getSettings().getSiblingFile ("AuditionFiles").create();
    getSettings().getSiblingFile ("AuditionFiles0").create();

    VyrAudition store (getSettings());
    store.prepareToPlay (64, 44100.0);
    store.startRecording();
    EXPECT_EQ (store.getFolder(), getSettings().getSiblingFile ("AuditionFiles01"));
    EXPECT_TRUE (store.getFolder().isDirectory());
}

/** Silence in, as a device would deliver it: in real time, or ten times faster. */
test::Signal playPaced (test::HeadlessEngine& engine, int length)
{
    test::Signal output;

    for (int done = 0; done < length; done += Driver::framesPerPause)
    {
        const auto piece = engine.play (test::silence (std::min (Driver::framesPerPause, length - done))).left;
        output.insert (output.end(), piece.begin(), piece.end());
        juce::Thread::sleep (1);
    }

    return output;
}

TEST (Audition, ReplaysThroughAChangedChainAndAfterARestartAtAnotherRate)
{
    const auto recordAndReplay = [] (test::HeadlessEngine& engine, bool record)
    {
        engine->setAudition (std::make_unique<VyrAudition> (getSettings()));
        auto& store = dynamic_cast<VyrAudition&> (*engine->getAudition());

        if (record)
        {
            store.startRecording();
            engine.play (tone (engine.sampleRate, 1.0));
            store.stop();
        }

        store.startPlayback();
        auto output = playPaced (engine, (int) engine.sampleRate);

        engine.load (test::makePreset (vyr::EffectList (1, test::makeEffect (vyr::EffectTypeId::gain))));
        const auto afterChange = playPaced (engine, (int) engine.sampleRate * 2);
        output.insert (output.end(), afterChange.begin(), afterChange.end());
        return output;
    };

    juce::File file;
    {
        test::HeadlessEngine engine (48000.0, 256);
        const auto output = recordAndReplay (engine, true);
        EXPECT_LT (longestSilence (test::skip (output, 48000)), 32);
        EXPECT_GT (test::levelAtDb (test::Samples (output).subspan (60000, 16384), toneFrequency, 48000.0), -20.0);
        engine->setAudition (nullptr);
        file = juce::File (juce::PropertiesFile (getSettings(), {}).getValue ("file"));
    }

    test::HeadlessEngine engine (44100.0, 128);
    const auto output = recordAndReplay (engine, false);
    EXPECT_EQ (dynamic_cast<VyrAudition&> (*engine->getAudition()).getLoopFile(), file);
    EXPECT_LT (longestSilence (test::skip (output, 4410)), 32);
    EXPECT_GT (test::levelAtDb (test::Samples (output).subspan (50000, 16384), toneFrequency, 44100.0), -20.0);
}

TEST (AuditionThreads, CommandsNeverPullTheLoopFromUnderABlock)
{
    const test::TestServices services;
    VyrAudition store (getSettings());
    store.prepareToPlay (64, 44100.0);

    std::atomic<bool> running { true };
    std::thread audio (
        [&]
        {
            test::Signal left (64, 0.1f), right (64, 0.1f);
            float* const channels[] { left.data(), right.data() };
            juce::AudioBuffer<float> piece (channels, 2, 64);

            while (running)
            {
                if (store.getState() == VyrAudition::State::recording)
                    store.recordBlock (left.data(), right.data(), 64, 0);
                else if (store.getState() == VyrAudition::State::playing)
                    store.renderPlayback (piece, 0);
            }
        });

    for (int round = 0; round < 50; ++round)
    {
        store.startRecording();
        juce::Thread::sleep (1);
        store.startPlayback();
        juce::Thread::sleep (1);
        store.stop();
    }

    running = false;
    audio.join();
    EXPECT_FALSE (store.isPlaying());
}

TEST (LoopFileReader, ARunDryPlaysSilenceCountsItAndComesBackInStep)
{
    const test::TestServices services;
    constexpr int length = 30000;
    const auto file = test::getHome().getChildFile ("counting.wav");

    // Each frame holds its own index, exactly, in 16 bits.
    {
        juce::AudioBuffer<float> frames (1, length);
        for (int i = 0; i < length; ++i)
            frames.setSample (0, i, (float) i / 32768.0f);

        std::unique_ptr<juce::AudioFormatWriter> writer (
            juce::WavAudioFormat().createWriterFor (new juce::FileOutputStream (file), 48000.0, 1, 16, {}, 0));
        ASSERT_TRUE (writer != nullptr && writer->writeFromAudioSampleBuffer (frames, 0, length));
    }

    auto reader = vyr::LoopFileReader::open (file, cmn::AppServices::get().getFormatManager());
    ASSERT_NE (reader, nullptr);
    reader->prepare (256, 48000.0);
    ASSERT_TRUE (reader->rewind (2000));

    // Far more than the read-ahead holds, at once: the rest is silence, and the call does not wait for the file.
    const auto greedy = 3 * vyr::LoopFileReader::readAheadFrames;
    std::vector<float> left ((size_t) greedy), right ((size_t) greedy);
    float* channels[] { left.data(), right.data() };
    reader->read (channels, greedy);
    EXPECT_GT (reader->getUnderrunFrames(), 0);
    EXPECT_EQ (left, right);

    // Once the thread has caught up, the stream goes on at the frame it would have reached without the silence.
    juce::int64 consumed = greedy;
    ASSERT_TRUE (test::waitUntil (
        [&]
        {
            reader->read (channels, 1);
            return ++consumed, left[0] != 0.0f;
        }));

    reader->read (channels, 1000);

    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ (juce::roundToInt (left[(size_t) i] * 32768.0f), (int) ((consumed + i) % length)) << i;
}

/** A file whose reads, while it is held, wait until it is let go, as a stalled disk would. */
struct HeldFormat : juce::AudioFormat
{
    struct Gate
    {
        std::atomic<bool> holding { false };
        juce::WaitableEvent held { true }, letGo { true };
    };

    /** Lets the reads go when it goes, so that the reader's thread can be joined after it. */
    struct Release
    {
        ~Release() { gate.letGo.signal(); }
        Gate& gate;
    };

    struct Reader : juce::AudioFormatReader
    {
        Reader (juce::InputStream* stream, Gate& g) : juce::AudioFormatReader (stream, "held"), gate (g)
        {
            sampleRate = 48000.0;
            bitsPerSample = 32;
            lengthInSamples = 480000;
            numChannels = 1;
            usesFloatingPointData = true;
        }

        bool readSamples (int* const* channels, int numChannels, int offset, juce::int64, int count) override
        {
            if (gate.holding)
            {
                gate.held.signal();
                gate.letGo.wait();
            }

            for (int channel = 0; channel < numChannels; ++channel)
                if (channels[channel] != nullptr)
                    std::fill_n (reinterpret_cast<float*> (channels[channel]) + offset, count, 0.25f);

            return true;
        }

        Gate& gate;
    };

    explicit HeldFormat (Gate& g) : juce::AudioFormat ("held", ".held"), gate (g) {}
    juce::Array<int> getPossibleSampleRates() override { return { 48000 }; }
    juce::Array<int> getPossibleBitDepths() override { return { 32 }; }
    bool canDoStereo() override { return false; }
    bool canDoMono() override { return true; }

    juce::AudioFormatReader* createReaderFor (juce::InputStream* stream, bool) override
    {
        return new Reader (stream, gate);
    }

    juce::AudioFormatWriter* createWriterFor (juce::OutputStream*, double, unsigned int, int,
                                              const juce::StringPairArray&, int) override
    {
        return nullptr;
    }

    Gate& gate;
};

TEST (LoopFileReader, TheAudioThreadNeverWaitsWhileTheFileIsRead)
{
    const auto file = test::getHome().getChildFile ("busy.held");
    ASSERT_TRUE (file.replaceWithText ("frames"));
    HeldFormat::Gate gate;
    juce::AudioFormatManager formats;
    formats.registerFormat (new HeldFormat (gate), true);

    auto reader = vyr::LoopFileReader::open (file, formats);
    ASSERT_NE (reader, nullptr);
    const HeldFormat::Release release { gate };
    reader->prepare (256, 48000.0);
    ASSERT_TRUE (reader->rewind (30000));

    // The rewind left at least 16384 frames read ahead. Blocks are taken, at most the room of the thread's next fill
    // of 4096 frames, until the thread is caught in a read of the file that does not end.
    std::vector<float> left (256), right (256);
    float* channels[] { left.data(), right.data() };
    gate.holding = true;

    for (int block = 0; block < 4096 / 256 && ! gate.held.wait (20); ++block)
        reader->read (channels, 256);

    ASSERT_TRUE (gate.held.wait (30000)) << "the thread reads the file";

    // Blocks from what is still read ahead, on a thread that is watched: one that waited for the file would wait for
    // good.
    auto played = std::async (std::launch::async,
                              [&]
                              {
                                  for (int block = 0; block < 40; ++block)
                                  {
                                      reader->read (channels, 256);
                                      EXPECT_EQ (left[255], 0.25f);
                                  }
                              });
    const auto finished = played.wait_for (std::chrono::seconds (30)) == std::future_status::ready;
    gate.letGo.signal();
    played.wait();

    EXPECT_TRUE (finished) << "the blocks waited for the file";
    EXPECT_EQ (reader->getUnderrunFrames(), 0);
}

} // namespace
