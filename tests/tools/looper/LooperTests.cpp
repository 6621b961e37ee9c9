#include "LooperDevice.h"
#include "support/AllocationGuard.h"
#include "support/FileAccessGuard.h"
#include "support/TemporaryHome.h"
#include "tools/looper/LooperMix.h"

#include <gmock/gmock.h>

#include <future>
#include <thread>

namespace
{
using test::deviceCycle;
using vyr::VyrLooper;

constexpr double rate = 48000.0;
constexpr int block = 256;
constexpr int fadeFrames = 2400; // 50 ms at the test rate
constexpr float sixteenBitError = 2.0f / 32768.0f;

/** A take's input as a function of its own sample index: a different tone for each take. */
float toneOf (int take, juce::int64 index, double sampleRate = rate)
{
    const double frequencies[] { 220.0, 330.0, 495.0, 660.0 };
    return 0.25f
           * (float) std::sin (juce::MathConstants<double>::twoPi * frequencies[take % 4] * (double) index
                               / sampleRate);
}

/** The gain of a take's frame: 50 ms fades at the take's own start and end, as the layer folds it. */
float fadeGain (juce::int64 index, juce::int64 recorded)
{
    auto gain = 1.0f;

    if (index < fadeFrames)
        gain *= (float) index / (float) fadeFrames;

    if (const auto toEnd = recorded - index; toEnd <= fadeFrames)
        gain *= 1.0f - (float) (fadeFrames - toEnd + 1) / (float) fadeFrames;

    return gain;
}

float largestDifference (const std::vector<float>& heard, const std::vector<float>& reference)
{
    float worst = 0.0f;

    for (size_t i = 0; i < heard.size(); ++i)
        worst = std::max (worst, std::abs (heard[i] - reference[i]));

    return worst;
}

/** A meter that, as its watcher goes, plays one device block on another thread and sees whether it gets through. */
struct BlockWhileDeleted : cmn::LevelWatcher::Meter
{
    std::function<void()> block;
    std::thread player;
    bool blockPassed = false;

    void watcherDeleted() override
    {
        auto passed = std::make_shared<std::promise<void>>();
        auto future = passed->get_future();
        player = std::thread ([this, passed] { block(), passed->set_value(); });
        blockPassed = future.wait_for (std::chrono::seconds (30)) == std::future_status::ready;
    }
};

/** A meter that only makes its watcher work. */
struct Watching : cmn::LevelWatcher::Meter
{
    void watcherDeleted() override {}
};

/** The looper with its device, driven cycle by cycle as the mixer does: the transport's tap, then the looper. */
struct LooperRig : testing::Test, test::LooperDevice
{
    /** What each take leaves in the loop, its fades included. */
    std::array<std::vector<float>, 4> takeSamples;
    int cycles = 0;

    /** The length of each device block; the device announces block. */
    int blockLength = block;

    /** While set, each cycle counts what the audio thread's side allocates and reads or writes. */
    bool counting = false;
    long allocations = 0, fileAccesses = 0;

    /** Outlives the looper's layers. */
    Watching watching;

    LooperRig() : LooperDevice (rate, block) {}
    ~LooperRig() override { dropLooper(); }

    /** One device cycle; returns the looper's output. */
    juce::AudioBuffer<float> cycle (const float* left, const float* right, int count = block)
    {
        juce::AudioBuffer<float> piece (2, count), out (2, count);
        const auto run = [&] { deviceCycle (*looper, left, right, count, piece, out); };

        if (counting)
            allocations += test::countAllocations ([&] { fileAccesses += test::countFileAccesses (run); });
        else
            run();

        if ((++cycles % 8) == 0)
        {
            juce::Thread::sleep (1); // the read-ahead keeps up with a device that plays in real time
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        }

        return out;
    }

    juce::AudioBuffer<float> silentCycle()
    {
        const std::vector<float> silence ((size_t) blockLength, 0.0f);
        return cycle (silence.data(), silence.data(), blockLength);
    }

    /** Plays a take of the given tone for so many frames (whole blocks), and keeps what it leaves in the loop: a take
        longer than the loop leaves its last loop. */
    void feedTake (int take, juce::int64 frames)
    {
        const auto length = looper->getLoopLength();
        const auto recorded = (frames + blockLength - 1) / blockLength * blockLength;
        auto& samples = takeSamples[(size_t) take];
        samples.assign ((size_t) (length > 0 ? length : recorded), 0.0f);
        std::vector<float> input ((size_t) blockLength);

        const auto takeStart = length > 0 ? looper->getPlayPosition() : 0;

        for (juce::int64 done = 0; done < recorded; done += blockLength)
        {
            const auto start = length > 0 ? looper->getPlayPosition() : done;

            for (int i = 0; i < blockLength; ++i)
                input[(size_t) i] = toneOf (take, done + i);

            cycle (input.data(), input.data(), blockLength);

            for (int i = 0; i < blockLength; ++i)
                samples[(size_t) ((start + i) % (juce::int64) samples.size())] =
                    fadeGain (done + i, recorded) * input[(size_t) i];
        }

        // A take that went round more than once: the pass before its last fades in under the take's end.
        for (auto index = juce::jmax ((juce::int64) 0, recorded - length - fadeFrames);
             length > 0 && index < recorded - length; ++index)
            samples[(size_t) ((takeStart + index) % length)] += (float) (index - (recorded - length) + fadeFrames + 1)
                                                                / (float) fadeFrames * fadeGain (index, recorded)
                                                                * toneOf (take, index);
    }

    void recordFirstTake (double seconds)
    {
        looper->start();
        ASSERT_EQ (looper->getState(), VyrLooper::Recording);
        feedTake (0, (juce::int64) (seconds * rate));
        looper->start();
        ASSERT_EQ (looper->getState(), VyrLooper::Playing);
        takeSamples[0].resize ((size_t) looper->getLoopLength(), 0.0f);
    }

    /** Silent cycles until the loop position has reached this far. */
    void playUntil (double seconds)
    {
        while (looper->getPlayPosition() < (juce::int64) (seconds * rate))
            silentCycle();
    }

    /** The text of the one message box shown since the last look; there must be exactly one. */
    juce::String takeOnlyMessage()
    {
        const auto texts = services.takeMessageTexts();
        EXPECT_EQ (texts.size(), 1u) << juce::StringArray (texts.data(), (int) texts.size()).joinIntoString ("\n");
        return texts.size() == 1 ? texts[0] : juce::String();
    }

    void beginOverdub (double fromSeconds)
    {
        playUntil (fromSeconds);

        looper->start();
        ASSERT_EQ (looper->getState(), VyrLooper::Overdubbing);
    }

    void overdub (int take, double fromSeconds, double seconds)
    {
        beginOverdub (fromSeconds);
        feedTake (take, (juce::int64) (seconds * rate));
        looper->start();
    }

    /** The loop as heard: the takes so far, each with its left or right gain. */
    std::vector<float> mix (std::initializer_list<float> gains = {}) const
    {
        std::vector<float> result (takeSamples[0].size(), 0.0f);
        auto gain = gains.begin();

        for (const auto& take : takeSamples)
        {
            const auto g = gain != gains.end() ? *gain++ : 1.0f;

            for (size_t i = 0; i < take.size() && i < result.size(); ++i)
                result[i] += g * take[i];
        }

        return result;
    }

    /** The same loop at another rate: between the recorded frames the tones are near enough straight. */
    static std::vector<float> atRate (const std::vector<float>& loop, double newRate)
    {
        std::vector<float> result ((size_t) std::llround ((double) loop.size() * newRate / rate));

        for (size_t i = 0; i < result.size(); ++i)
        {
            const auto at = (double) i * rate / newRate;
            const auto before = (size_t) at;
            const auto fraction = (float) (at - (double) before);
            result[i] = loop[before % loop.size()] * (1.0f - fraction) + loop[(before + 1) % loop.size()] * fraction;
        }

        return result;
    }

    void waitForFiles()
    {
        ASSERT_TRUE (test::waitUntil (
            [&]
            {
                const auto layers = looper->getLayers();
                return std::all_of (layers.begin(), layers.end(),
                                    [] (auto& layer) { return layer->getFile().existsAsFile(); });
            }));
    }

    /** So many whole passes, each sample filed under the loop position it was played at. */
    std::vector<std::vector<float>> playPasses (int passes, int channel = 0)
    {
        const auto length = (size_t) looper->getLoopLength();
        std::vector<std::vector<float>> heard ((size_t) passes, std::vector<float> (length, 0.0f));

        while (looper->getPlayPosition() + blockLength < (juce::int64) length)
            silentCycle(); // to the end of the running pass

        size_t pass = 0, position = (size_t) looper->getPlayPosition(), total = 0;
        const auto skip = length - position;

        while (total < skip + (size_t) passes * length + (size_t) blockLength)
        {
            const auto out = silentCycle();

            for (int i = 0; i < blockLength; ++i, ++total, position = (position + 1) % length)
            {
                if (total < skip)
                    continue;

                pass = (total - skip) / length;
                if (pass < (size_t) passes)
                    heard[pass][position] = out.getSample (channel, i);
            }
        }

        return heard;
    }

    /** A first take of 1.2 s in a loop of 1.5 s, and an overdub over it, both written to their files. */
    std::vector<std::shared_ptr<vyr::VyrLooperLayer>> recordTwoWrittenLayers (double overdubFrom, double seconds)
    {
        recordFirstTake (1.2);
        overdub (1, overdubFrom, seconds);
        waitForFiles();
        return looper->getLayers();
    }

    /** The first passes come from memory, the later ones from the written files: all of them are the loop. */
    void expectPassesFromMemoryThenFiles (const std::vector<float>& expected, int streamedPasses)
    {
        const auto early = playPasses (2);
        waitForFiles();
        playPasses (1);

        for (const auto& layer : looper->getLayers())
            EXPECT_TRUE (layer->isStreaming());

        const auto late = playPasses (streamedPasses);

        for (const auto& pass : early)
            EXPECT_LT (largestDifference (pass, expected), 1e-5f);

        for (const auto& pass : late)
            EXPECT_LT (largestDifference (pass, expected), 3 * sixteenBitError);
    }

    /** Exports the mix and reads it back, one channel. */
    std::vector<float> exportMix (const juce::String& name, int channel = 0)
    {
        const auto file = test::getHome().getChildFile (name);
        auto writer = vyr::LooperMix::createWriter (*looper, file);
        EXPECT_TRUE (writer != nullptr && vyr::LooperMix::write (*looper, *writer));
        writer.reset();

        std::unique_ptr<juce::AudioFormatReader> reader (services.getFormatManager().createReaderFor (file));
        if (reader == nullptr)
            return {};

        EXPECT_EQ (reader->sampleRate, looper->getSampleRate());
        EXPECT_EQ (reader->lengthInSamples, looper->getLoopLength());
        juce::AudioBuffer<float> read (2, (int) reader->lengthInSamples);
        reader->read (&read, 0, read.getNumSamples(), 0, true, true);
        return { read.getReadPointer (channel), read.getReadPointer (channel) + read.getNumSamples() };
    }
};

/** The rig for a test that runs both ways of one choice. */
struct LooperRigWithFlag : LooperRig, testing::WithParamInterface<bool>
{
};

//==============================================================================
TEST_F (LooperRig, AFirstTakeSetsTheLoopPastTheNextBeatAndPlaysFromItsStart)
{
    recordFirstTake (1.0); // two beats at 120 bpm

    EXPECT_EQ (looper->getLoopLength(), (juce::int64) (1.5 * rate));
    EXPECT_DOUBLE_EQ (looper->getLoopLengthSeconds(), 1.5);
    EXPECT_EQ (looper->getPlayPosition(), 0);
    ASSERT_EQ (looper->getLayers().size(), 1u);
    EXPECT_EQ (looper->getLayers()[0]->getName(), "1");
    EXPECT_EQ (looper->getLayers()[0]->getColour(), 0xFF65CC27u);
}

TEST_F (LooperRig, TwoOverdubsOneAcrossTheEndPlayTenPassesGaplessAndAligned)
{
    recordFirstTake (1.2);
    overdub (1, 0.3, 0.4);
    overdub (2, 1.3, 0.5); // past the loop's end at 1.5 s
    ASSERT_EQ (looper->getLayers().size(), 3u);
    expectPassesFromMemoryThenFiles (mix(), 10);
}

TEST_F (LooperRig, MuteSoloPanAndRemovalAreHeardAndTheExportEqualsWhatIsHeard)
{
    const auto layers = recordTwoWrittenLayers (0.0, 1.5);
    ASSERT_EQ (layers.size(), 2u);

    layers[1]->setMute (true);
    EXPECT_LT (largestDifference (playPasses (2)[1], mix ({ 1.0f, 0.0f })), 3 * sixteenBitError);

    layers[1]->setSolo (true);
    EXPECT_FALSE (layers[1]->isMuted());
    EXPECT_LT (largestDifference (playPasses (2)[1], mix ({ 0.0f, 1.0f })), 3 * sixteenBitError);

    layers[1]->setSolo (false);
    layers[0]->setPan (-1.0);
    layers[0]->setLevel (-6.0);
    const auto halfGain = std::pow (10.0f, -0.3f);
    const auto heardLeft = playPasses (2, 0)[1], heardRight = playPasses (2, 1)[1];
    EXPECT_LT (largestDifference (heardLeft, mix ({ halfGain, 1.0f })), 3 * sixteenBitError);
    EXPECT_LT (largestDifference (heardRight, mix ({ 0.0f, 1.0f })), 3 * sixteenBitError);

    EXPECT_LT (largestDifference (exportMix ("mix.wav", 0), heardLeft), 4 * sixteenBitError);
    EXPECT_LT (largestDifference (exportMix ("mix.wav", 1), heardRight), 4 * sixteenBitError);

    const auto removedFile = layers[1]->getFile();
    looper->deleteLayer (layers[1]);
    EXPECT_FALSE (removedFile.existsAsFile());
    EXPECT_LT (largestDifference (playPasses (2)[1], mix ({ halfGain, 0.0f })), 3 * sixteenBitError);
}

using QuittingDuringATake = LooperRigWithFlag;

TEST_P (QuittingDuringATake, KeepsTheTakeAndItsLoop)
{
    const bool duringAnOverdub = GetParam();

    if (duringAnOverdub)
    {
        recordFirstTake (1.2);
        beginOverdub (0.4);
        feedTake (1, (juce::int64) (0.5 * rate));
    }
    else
    {
        looper->start();
        feedTake (0, (juce::int64) (1.2 * rate));
    }

    restartAt (rate);

    ASSERT_EQ (looper->getLayers().size(), duringAnOverdub ? 2u : 1u);
    EXPECT_EQ (looper->getLoopLength(), (juce::int64) (1.5 * rate));
    takeSamples[0].resize ((size_t) looper->getLoopLength(), 0.0f);
    EXPECT_LT (largestDifference (exportMix ("mix.wav"), mix()), 3 * sixteenBitError);
}

INSTANTIATE_TEST_SUITE_P (Looper, QuittingDuringATake, testing::Bool());

TEST_F (LooperRig, AutoStartWaitsThroughSilenceAndStartsOnTheNote)
{
    looper->startOnSignal = true;
    looper->start();
    ASSERT_EQ (looper->getState(), VyrLooper::WaitingToRecord);

    for (int i = 0; i < 200; ++i)
        silentCycle();

    test::deliverPostedMessages();
    EXPECT_EQ (looper->getState(), VyrLooper::WaitingToRecord);

    feedTake (0, 48000);
    ASSERT_TRUE (test::waitUntil ([&] { return looper->getState() == VyrLooper::Recording; }));
    looper->start();

    // The take starts with the block that held the note, not a message-loop turn later.
    ASSERT_EQ (looper->getLayers().size(), 1u);
    EXPECT_EQ (looper->getLoopLength(), (juce::int64) (1.5 * rate));
}

TEST_F (LooperRig, RemovingTheOnlyLayerDuringAnOverdubDropsTheTakeAndStartsAfresh)
{
    recordFirstTake (0.6);
    looper->start();
    ASSERT_EQ (looper->getState(), VyrLooper::Overdubbing);
    feedTake (1, 20000);

    looper->deleteLayer (looper->getLayers()[0]);
    EXPECT_EQ (looper->getState(), VyrLooper::Stopped);
    EXPECT_TRUE (looper->getLayers().empty());
    EXPECT_EQ (looper->getLoopLength(), 0);

    silentCycle();
    looper->start();
    feedTake (0, 4800);
    looper->start();
    ASSERT_EQ (looper->getLayers().size(), 1u);
    EXPECT_EQ (looper->getLayers()[0]->getName(), "1");
}

TEST_F (LooperRig, ATakeThatLostFramesEndsStoppedAndSaysSo)
{
    looper->start();

    // Nobody makes room ahead of the take: the message loop does not run for five seconds of audio.
    const std::vector<float> input (block, 0.1f);
    juce::AudioBuffer<float> piece (2, block), out (2, block);

    for (int i = 0; i < (int) (5 * rate) / block; ++i)
        deviceCycle (*looper, input.data(), input.data(), block, piece, out);

    looper->start();
    EXPECT_EQ (looper->getState(), VyrLooper::Stopped);
    EXPECT_FALSE (looper->isPlaying());
    EXPECT_EQ (looper->getLayers().size(), 1u);

    const auto text = takeOnlyMessage();
    EXPECT_TRUE (text.startsWith ("Looper error: The take lost")) << text;
}

TEST_F (LooperRig, ARestoredLayerThatNoLongerReadsIsDroppedAndItsFileKept)
{
    recordFirstTake (1.2);
    waitForFiles();
    const auto file = looper->getLayers()[0]->getFile();
    dropLooper();
    mixer.audioDeviceStopped();
    makeLooper();
    ASSERT_EQ (looper->getLayers().size(), 1u);

    file.replaceWithText ("no longer a sound");
    restartAt (44100.0, true);

    EXPECT_TRUE (looper->getLayers().empty());
    EXPECT_EQ (looper->getLoopLength(), 0);
    EXPECT_TRUE (file.existsAsFile());
    const auto text = takeOnlyMessage();
    EXPECT_TRUE (text.contains (file.getFullPathName())) << text;

    // Nor does it come back at the next start.
    restartAt (44100.0);
    EXPECT_TRUE (looper->getLayers().empty());
}

TEST_F (LooperRig, LayerMetersFallAfterTheStopAndThenRest)
{
    recordFirstTake (1.2);
    looper->getLayers()[0]->getMeter()->addMeter (&watching);
    const auto level = [&] { return looper->getLayers()[0]->getMeter()->getAverageLevel(); };

    playUntil (0.8); // into the take, where the tone plays

    ASSERT_TRUE (test::waitUntil ([&] { return level() > 0.2; }));
    looper->stop();

    // The watcher's thread may fall behind cycles that run faster than real time and drop what its buffer cannot
    // hold, so the silence goes on until the meter has heard it.
    ASSERT_TRUE (test::waitUntil (
        [&]
        {
            silentCycle();
            return level() < 0.24;
        }));
    EXPECT_GT (level(), 0.1);

    ASSERT_TRUE (test::waitUntil (
        [&]
        {
            silentCycle();
            return level() == 0.0;
        }));
}

TEST_F (LooperRig, DeletingAllLayersEndsThemOutsideTheAudioThreadsLock)
{
    recordFirstTake (0.6);
    waitForFiles();
    playPasses (1); // streaming, with a reader thread to join

    BlockWhileDeleted meter;
    meter.block = [this]
    {
        juce::AudioBuffer<float> out (2, block);
        looper->audioDeviceIOCallbackWithContext (nullptr, 0, out.getArrayOfWritePointers(), 2, block, {});
    };
    looper->getLayers()[0]->getMeter()->addMeter (&meter);

    looper->deleteAllLayers();
    meter.player.join();
    EXPECT_TRUE (meter.blockPassed);
}

/** How the looper stops sounding a layer, and whether the layer streams from its file at that moment. */
struct Silencing
{
    const char* name;
    bool fromFile;
    std::function<void (VyrLooper&)> act;
};

void PrintTo (const Silencing& silencing, std::ostream* out)
{
    *out << silencing.name;
}

struct LayersThatStopSounding : LooperRig, testing::WithParamInterface<Silencing>
{
    static constexpr double toneFrequency = 100.0;
    static constexpr float toneLevel = 0.9f;
    static constexpr int fadeLength = 256;

    static float tone (juce::int64 index)
    {
        return toneLevel
               * (float) std::sin (juce::MathConstants<double>::twoPi * toneFrequency * (double) index / rate);
    }

    /** The largest step the tone itself makes from one sample to the next. */
    static float toneStep()
    {
        return 2.0f * toneLevel * (float) std::sin (juce::MathConstants<double>::pi * toneFrequency / rate);
    }

    /** Silent cycles until the loop has wrapped and reached this far into the new pass. */
    void playIntoNextPass (double seconds)
    {
        for (auto before = looper->getPlayPosition(); looper->getPlayPosition() >= before;)
            before = looper->getPlayPosition(), silentCycle();

        playUntil (seconds);
    }
};

TEST_P (LayersThatStopSounding, FallToSilenceWithinTheFadeInsteadOfBeingCut)
{
    // A loud low tone for a second in a loop of 1.5 s, and a muted overdub that keeps the loop playing when the tone
    // goes.
    looper->start();
    std::vector<float> input ((size_t) block);

    for (juce::int64 done = 0; done < (juce::int64) rate; done += block)
    {
        for (int i = 0; i < block; ++i)
            input[(size_t) i] = tone (done + i);

        cycle (input.data(), input.data());
    }

    looper->start();
    overdub (1, 1.1, 0.2);
    ASSERT_EQ (looper->getState(), VyrLooper::Playing);
    ASSERT_EQ (looper->getLayers().size(), 2u);
    looper->getLayers()[1]->setMute (true);

    if (GetParam().fromFile)
    {
        waitForFiles();
        playIntoNextPass (0.1);
        ASSERT_TRUE (looper->getLayers()[0]->isStreaming());
    }

    playIntoNextPass (0.5);
    const auto before = silentCycle();
    ASSERT_GT (before.getMagnitude (0, 0, block), 0.8f * toneLevel);

    GetParam().act (*looper);
    std::vector<juce::AudioBuffer<float>> after;

    for (int i = 0; i < 4; ++i)
        after.push_back (silentCycle());

    for (int channel = 0; channel < 2; ++channel)
    {
        std::vector<float> heard { before.getSample (channel, block - 1) };

        for (const auto& out : after)
            heard.insert (heard.end(), out.getReadPointer (channel), out.getReadPointer (channel) + block);

        float largest = 0.0f;
        for (size_t i = 1; i < heard.size(); ++i)
            largest = std::max (largest, std::abs (heard[i] - heard[i - 1]));

        EXPECT_LE (largest, toneStep() * 1.001f) << "channel " << channel;
        const auto silence =
            juce::FloatVectorOperations::findMinAndMax (heard.data() + fadeLength, (int) heard.size() - fadeLength);
        EXPECT_EQ (silence, juce::Range<float>()) << "channel " << channel;
    }
}

INSTANTIATE_TEST_SUITE_P (
    Looper, LayersThatStopSounding,
    testing::Values (Silencing { "StopFromMemory", false, [] (VyrLooper& looper) { looper.stop(); } },
                     Silencing { "StopWhileStreamed", true, [] (VyrLooper& looper) { looper.stop(); } },
                     Silencing { "RemoveFromMemory", false,
                                 [] (VyrLooper& looper) { looper.deleteLayer (looper.getLayers()[0]); } },
                     Silencing { "RemoveWhileStreamed", true,
                                 [] (VyrLooper& looper) { looper.deleteLayer (looper.getLayers()[0]); } },
                     Silencing { "DeleteAllWhilePlaying", true, [] (VyrLooper& looper) { looper.deleteAllLayers(); } }),
    [] (const testing::TestParamInfo<Silencing>& param) { return std::string (param.param.name); });

TEST_F (LooperRig, TheDeviceCallbackAndTheTapNeitherAllocateNorTouchAFileWhileLayersStream)
{
    // Longer than the read-ahead, so that the file is read while it plays.
    static_assert (4.5 * rate > vyr::LoopFileReader::readAheadFrames);
    counting = true;
    recordFirstTake (4.0);
    waitForFiles();
    playPasses (1);
    ASSERT_TRUE (looper->getLayers()[0]->isStreaming());
    playPasses (2);

    overdub (1, 0.2, 1.0); // over playback
    playPasses (1);

    EXPECT_EQ (allocations, 0);
    EXPECT_EQ (fileAccesses, 0);
}

/** The largest step from one sample to the next, the step from the last sample to the first included. */
float largestStep (const std::vector<float>& loop, bool roundTheSeam)
{
    float largest = 0.0f;

    for (size_t i = 1; i < loop.size(); ++i)
        largest = std::max (largest, std::abs (loop[i] - loop[i - 1]));

    return roundTheSeam ? std::max (largest, std::abs (loop.front() - loop.back())) : largest;
}

/** The steepest that tones of these frequencies, at the take level, can go from one sample to the next. */
float toneSlope (std::initializer_list<double> frequencies, double sampleRate)
{
    double sum = 0.0;
    for (const auto frequency : frequencies)
        sum += 0.25 * juce::MathConstants<double>::twoPi * frequency / sampleRate;
    return (float) sum;
}

/** A loop with an overdub across its end and its gains set, then the device's rate changes: the program quits right
    after the take, whose file is not due yet, and starts again at the new rate; or the device changes under the
    running looper, and the take's file is written at the old rate after the change. */
using AfterARateChange = LooperRigWithFlag;

TEST_P (AfterARateChange, LayersMixAndLengthComeBackAndTheSeamPlaysWithoutATick)
{
    const bool whileTheLooperLives = GetParam();
    recordFirstTake (1.2);
    waitForFiles();
    overdub (1, 0.5, 1.2); // from 0.5 s round the loop's end at 1.5 s to 0.2 s
    looper->getLayers()[1]->setLevel (-3.0);
    looper->getLayers()[1]->setPan (0.5);
    looper->setInputLevel (-2.0);
    restartAt (44100.0, whileTheLooperLives);

    const auto layers = looper->getLayers();
    ASSERT_EQ (layers.size(), 2u);
    EXPECT_EQ (layers[0]->getName(), "1");
    EXPECT_EQ (layers[1]->getName(), "2");
    EXPECT_DOUBLE_EQ (layers[1]->getLevel(), -3.0);
    EXPECT_DOUBLE_EQ (layers[1]->getPan(), 0.5);
    EXPECT_DOUBLE_EQ (looper->getInputLevel(), -2.0);
    EXPECT_DOUBLE_EQ (looper->getLoopLengthSeconds(), 1.5);
    EXPECT_EQ (looper->getLoopLength(), 66150);

    // A device that stops stops the looper.
    looper->start();
    ASSERT_EQ (looper->getState(), VyrLooper::Playing);

    // The whole mix at the new rate, both takes with their gains; only the overdub sounds at the seam.
    const auto gain = std::pow (10.0f, -0.15f);
    const auto expectedLeft = atRate (mix ({ 1.0f, 0.5f * gain }), 44100.0);
    const auto heard = playPasses (2);
    EXPECT_LT (largestStep (heard[0], false), 1.05f * toneSlope ({ 220.0, 330.0 }, 44100.0));
    EXPECT_LT (std::abs (heard[1].front() - heard[0].back()), 1.05f * toneSlope ({ 330.0 }, 44100.0));
    waitForFiles();
    const auto later = playPasses (2);

    for (const auto& pass : { heard[0], heard[1], later[1] })
        EXPECT_LT (largestDifference (pass, expectedLeft), 0.01f);

    EXPECT_LT (largestDifference (exportMix ("slow", 0), expectedLeft), 0.01f);
    EXPECT_LT (largestDifference (exportMix ("slow", 1), atRate (mix ({ 1.0f, gain }), 44100.0)), 0.01f);

    // The next take goes on counting.
    overdub (2, 0.1, 0.1);
    EXPECT_EQ (looper->getLayers().back()->getName(), "3");
}

INSTANTIATE_TEST_SUITE_P (Looper, AfterARateChange, testing::Bool());

TEST_F (LooperRig, BlocksLongerThanTheDeviceAnnouncedAreRecordedAndPlayedWhole)
{
    blockLength = 4 * block + 37;
    recordFirstTake (1.2);
    overdub (1, 0.3, 0.4);
    expectPassesFromMemoryThenFiles (mix(), 3);
}

TEST_F (LooperRig, AnEmptyTakeLeavesASilentLayerOneBeatLong)
{
    looper->start();
    looper->start(); // within one block

    EXPECT_EQ (looper->getState(), VyrLooper::Playing);
    ASSERT_EQ (looper->getLayers().size(), 1u);
    EXPECT_EQ (looper->getLoopLength(), (juce::int64) (0.5 * rate)); // one beat at 120 bpm
    const auto heard = playPasses (1)[0];
    EXPECT_EQ (largestDifference (heard, std::vector<float> (heard.size(), 0.0f)), 0.0f);

    // The next take lays over that loop.
    overdub (1, 0.1, 0.2);
    EXPECT_EQ (looper->getLayers().size(), 2u);
    EXPECT_EQ (looper->getLoopLength(), (juce::int64) (0.5 * rate));
}

TEST_F (LooperRig, AnOverdubThatWentRoundMoreThanOnceJoinsItsLastPassWithoutAClick)
{
    recordFirstTake (0.6); // a loop of one second
    overdub (1, 0.3, 2.6); // stops at 0.9 s in its third pass
    const auto heard = playPasses (1)[0];

    EXPECT_LT (largestDifference (heard, mix()), 1e-5f);
    EXPECT_LT (largestStep (heard, true), 1.05f * toneSlope ({ 220.0, 330.0 }, rate));
}

TEST_F (LooperRig, TheExportEqualsWhatIsHeardWithMuteAndSolo)
{
    const auto layers = recordTwoWrittenLayers (0.2, 1.2);
    ASSERT_EQ (layers.size(), 2u);

    struct Case
    {
        const char* name;
        bool mute0, solo0, mute1, solo1;
        float gain0, gain1;
    };

    const Case cases[] {
        { "second muted", false, false, true, false, 1.0f, 0.0f },
        { "first soloed", false, true, false, false, 1.0f, 0.0f },
        { "second soloed", false, false, false, true, 0.0f, 1.0f },
        { "both soloed", false, true, false, true, 1.0f, 1.0f },
        { "both muted", true, false, true, false, 0.0f, 0.0f },
        { "first muted, second soloed", true, false, false, true, 0.0f, 1.0f },
        { "none", false, false, false, false, 1.0f, 1.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        layers[0]->setSolo (c.solo0);
        layers[1]->setSolo (c.solo1);
        layers[0]->setMute (c.mute0);
        layers[1]->setMute (c.mute1);

        const auto heard = playPasses (2)[1];
        EXPECT_LT (largestDifference (heard, mix ({ c.gain0, c.gain1 })), 3 * sixteenBitError);
        EXPECT_LT (largestDifference (exportMix ("mix.wav"), heard), 4 * sixteenBitError);
    }
}

TEST_F (LooperRig, AnExportWithoutADeviceSaysSoAndLeavesTheTargetAlone)
{
    recordFirstTake (0.6);
    mixer.audioDeviceStopped();
    const auto file = test::getHome().getChildFile ("kept.wav");
    ASSERT_TRUE (file.replaceWithText ("what was there"));

    EXPECT_EQ (vyr::LooperMix::createWriter (*looper, file), nullptr);
    EXPECT_EQ (file.loadFileAsString(), "what was there");
    const auto text = takeOnlyMessage();
    EXPECT_TRUE (text.startsWith ("Looper error: Unable to export the mix")) << text;
}

/** The looper's device cycles on a thread of their own: silence as fast as they go, or noise at this level with a
    pause after each cycle. */
struct AudioThread
{
    explicit AudioThread (VyrLooper& looperToPlay, float noiseLevel = 0.0f,
                          std::chrono::microseconds pauseAfterEach = {})
        : looper (looperToPlay),
          noise (noiseLevel),
          pause (pauseAfterEach)
    {
    }

    ~AudioThread()
    {
        running = false;
        thread.join();
    }

    /** Returns once the thread has played so many more cycles. */
    void waitCycles (int count) const
    {
        for (const auto until = cycles.load() + count; cycles.load() < until;)
            std::this_thread::yield();
    }

    void play()
    {
        std::vector<float> input (block, 0.0f);
        juce::Random random (7);
        juce::AudioBuffer<float> piece (2, block), out (2, block);

        while (running)
        {
            for (auto& sample : input)
                sample = noise > 0.0f ? (random.nextFloat() * 2.0f - 1.0f) * noise : 0.0f;

            deviceCycle (looper, input.data(), input.data(), block, piece, out);
            ++cycles;

            if (pause.count() > 0)
                std::this_thread::sleep_for (pause);
        }
    }

    VyrLooper& looper;
    const float noise;
    const std::chrono::microseconds pause;
    std::atomic<bool> running { true };
    std::atomic<int> cycles { 0 };
    std::thread thread { [this] { play(); } };
};

TEST_F (LooperRig, ARandomRunOfCommandsUnderAudioStaysConsistent)
{
    auto audio = std::make_unique<AudioThread> (*looper, 0.1f, std::chrono::microseconds (500));
    juce::Random random (42);

    for (int step = 0; step < 300; ++step)
    {
        const auto layers = looper->getLayers();
        const auto layer = layers.empty() ? nullptr : layers[(size_t) random.nextInt ((int) layers.size())];

        switch (random.nextInt (9))
        {
            case 0:
            case 1:
            case 2:
                looper->start();
                break;
            case 3:
                looper->stop();
                break;
            case 4:
                if (layer != nullptr)
                    looper->deleteLayer (layer);
                break;
            case 5:
                if (layer != nullptr)
                    layer->setMute (random.nextBool());
                break;
            case 6:
                if (layer != nullptr)
                    layer->setSolo (random.nextBool());
                break;
            case 7:
                if (layer != nullptr)
                    layer->setLevel (random.nextFloat() * 20.0 - 14.0);
                break;
            default:
                looper->startOnSignal = random.nextBool();
                break;
        }

        juce::MessageManager::getInstance()->runDispatchLoopUntil (random.nextInt (20));

        if (random.nextInt (40) == 0)
            looper->deleteAllLayers();
    }

    audio.reset();

    for (const auto& layer : looper->getLayers())
        EXPECT_FALSE (layer->isMuted() && layer->isSoloed());

    EXPECT_EQ (looper->getLayers().empty(), looper->getLoopLength() == 0);
}

TEST_F (LooperRig, AStopWhileTheAudioThreadRendersLeavesThePositionAtTheLoopStart)
{
    recordFirstTake (1.2);
    overdub (1, 0.3, 0.4);
    looper->stop();
    int leftElsewhere = 0;

    {
        AudioThread audio (*looper);

        for (int attempt = 0; attempt < 200; ++attempt)
        {
            looper->start();
            audio.waitCycles (3);
            looper->stop();
            audio.waitCycles (2);

            if (looper->getPlayPosition() != 0)
                ++leftElsewhere;
        }
    }

    EXPECT_EQ (leftElsewhere, 0);

    // The next start plays every layer in step from the loop start, from memory or from its file.
    looper->start();
    playPasses (1);
    EXPECT_LT (largestDifference (playPasses (1)[0], mix()), 3 * sixteenBitError);
}

/** A 16-bit WAV file of this many frames whose samples are all different, and those samples. */
std::vector<float> writeRamp (const juce::File& file, int frames, double sampleRate)
{
    std::vector<float> samples ((size_t) frames);

    for (int i = 0; i < frames; ++i)
        samples[(size_t) i] = (float) ((i * 37) % 2001 - 1000) / 32768.0f;

    juce::WavAudioFormat wav;
    file.deleteFile();
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (file.createOutputStream().release(), sampleRate, 2, 16, {}, 0));
    const float* channels[] { samples.data(), samples.data() };
    EXPECT_TRUE (writer != nullptr && writer->writeFromFloatArrays (channels, 2, frames));
    return samples;
}

TEST (LoopFileReader, AFileShorterThanARequestPlaysWholeOnEveryPass)
{
    test::TestServices services;

    // Shorter than a device block, shorter than what the reader asks of the file at once, and longer.
    for (const int frames : { 100, 2250, 4096, 5000 })
    {
        SCOPED_TRACE (frames);
        const auto file = test::getHome().getChildFile ("short.wav");
        const auto samples = writeRamp (file, frames, rate);
        auto reader = vyr::LoopFileReader::open (file, services.getFormatManager());
        ASSERT_NE (reader, nullptr);
        reader->prepare (block, rate);
        reader->rewind (2000);

        juce::AudioBuffer<float> out (2, block);
        float worst = 0.0f;

        for (juce::int64 played = 0; played < 40000; played += block)
        {
            reader->read (out.getArrayOfWritePointers(), block);

            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < block; ++i)
                    worst = std::max (
                        worst, std::abs (out.getSample (channel, i) - samples[(size_t) ((played + i) % frames)]));

            if ((played / block) % 8 == 7)
                juce::Thread::sleep (1);
        }

        EXPECT_EQ (worst, 0.0f);
        EXPECT_EQ (reader->getUnderrunFrames(), 0);
    }
}

TEST_F (LooperRig, ALoopShorterThanTheReadersStepPlaysFromItsFileAsFromMemory)
{
    transport->setTempo (320.0);
    transport->setTimeSignature (4, 16);
    recordFirstTake (0.0); // an empty take: one beat of 47 ms
    ASSERT_EQ (looper->getLoopLength(), 2250);

    overdub (1, 0.0, 0.02);
    expectPassesFromMemoryThenFiles (mix(), 4);
}

/** Catches the reads of the WAV format's readers while it holds, until it lets them go: every reader's, or only
    those of the readers that one thread makes. A read that is never let go goes on after a generous limit, is counted
    and ends the hold, so that a test that waits for a read ends and fails.
 */
struct ReadGate
{
    /** A held read goes on after this, far longer than a start that does not wait for it takes; a test waits longer
        still for a read to be caught. */
    static constexpr int holdLimitMs = 20000;
    static constexpr int patienceMs = 30000;

    void hold (std::thread::id readersOf = {})
    {
        letGo.reset();
        caught.reset();
        outwaited = 0;
        maker = readersOf;
        holding = true;
    }

    void release()
    {
        holding = false;
        letGo.signal();
    }

    void pass (std::thread::id madeBy)
    {
        if (! holding || (maker != std::thread::id() && madeBy != maker))
            return;

        caught.signal();

        if (! letGo.wait (holdLimitMs))
        {
            ++outwaited;
            holding = false;
        }
    }

    std::atomic<bool> holding { false };
    std::atomic<int> outwaited { 0 };
    std::thread::id maker; // set while nothing reads
    juce::WaitableEvent caught { true }, letGo { true };
};

ReadGate readGate;

struct HeldReader : juce::AudioFormatReader
{
    explicit HeldReader (juce::AudioFormatReader* wrapped)
        : juce::AudioFormatReader (nullptr, wrapped->getFormatName()),
          source (wrapped)
    {
        sampleRate = source->sampleRate;
        bitsPerSample = source->bitsPerSample;
        lengthInSamples = source->lengthInSamples;
        numChannels = source->numChannels;
        usesFloatingPointData = source->usesFloatingPointData;
    }

    bool readSamples (int* const* channels, int count, int offset, juce::int64 start, int frames) override
    {
        readGate.pass (madeBy);
        return source->readSamples (channels, count, offset, start, frames);
    }

    const std::thread::id madeBy = std::this_thread::get_id();
    const std::unique_ptr<juce::AudioFormatReader> source;
};

struct HeldWav : juce::WavAudioFormat
{
    juce::AudioFormatReader* createReaderFor (juce::InputStream* stream, bool deleteOnFailure) override
    {
        auto* reader = juce::WavAudioFormat::createReaderFor (stream, deleteOnFailure);
        return reader != nullptr ? new HeldReader (reader) : nullptr;
    }
};

TEST_F (LooperRig, PlayDoesNotWaitForTheFilesToBeReadFromTheirStart)
{
    services.getFormatManager().clearFormats();
    services.getFormatManager().registerFormat (new HeldWav, true);
    recordFirstTake (1.2);
    overdub (1, 0.3, 0.4);
    waitForFiles();
    playPasses (1);

    for (const auto& layer : looper->getLayers())
        ASSERT_TRUE (layer->isStreaming());

    // A start sends the readers back to the start of their files, where they are caught in a read; a start while
    // they are must not wait for it.
    looper->stop();
    readGate.hold();
    looper->start();
    const auto caught = readGate.caught.wait (ReadGate::patienceMs);
    looper->stop();
    looper->start();
    readGate.release();
    ASSERT_TRUE (caught) << "the readers read their files";
    EXPECT_EQ (readGate.outwaited, 0) << "a start waited for a read of a file";

    // What the start did not wait for plays as silence; once a pass is whole, the passes after it are whole and in
    // step.
    EXPECT_TRUE (test::waitUntil ([&] { return largestDifference (playPasses (1)[0], mix()) < 3 * sixteenBitError; }));

    for (const auto& pass : playPasses (3))
        EXPECT_LT (largestDifference (pass, mix()), 3 * sixteenBitError);
}

TEST_F (LooperRig, ALayerConvertedAtADeviceStartLeavesItsLockFreeMeanwhile)
{
    services.getFormatManager().clearFormats();
    services.getFormatManager().registerFormat (new HeldWav, true);
    recordFirstTake (1.2);
    waitForFiles();
    const auto layer = looper->getLayers()[0];

    // The device starts again at another rate on its own thread, and the layer's file is caught in a read by a reader
    // that the start makes, once what played is out of the layer.
    mixer.audioDeviceStopped();
    otherDevice = std::make_unique<test::DeviceStub> (2, 2, juce::StringArray {}, 44100.0, block);
    std::promise<void> go;
    std::thread starting (
        [&, ready = go.get_future()]
        {
            ready.wait();
            mixer.audioDeviceAboutToStart (otherDevice.get());
        });
    readGate.hold (starting.get_id());
    go.set_value();
    const auto caught = readGate.caught.wait (ReadGate::patienceMs);
    EXPECT_FALSE (layer->isStreaming());
    readGate.release();
    starting.join();
    test::deliverPostedMessages();

    ASSERT_TRUE (caught) << "the start read the layer's file";
    EXPECT_EQ (readGate.outwaited, 0) << "the layer's lock was held through a read of its file";
    EXPECT_TRUE (layer->hasAudio());
    EXPECT_EQ (looper->getLayers().size(), 1u);
}

TEST_F (LooperRig, WithoutATakeFolderTakesPlayFromMemoryAndTheUserIsToldOnce)
{
    dropLooper();
    const auto base =
        cmn::AppServices::getSettingsFile (VyrLooper::settingsName, cmn::AppServices::getSettingsFileExtension())
            .getSiblingFile ("LooperFiles");
    ASSERT_TRUE (base.deleteRecursively());

    // Every name the looper tries for its folder is taken by a file.
    ASSERT_TRUE (base.replaceWithText ("taken"));
    for (int suffix = 0; suffix < 100; ++suffix)
        ASSERT_TRUE (juce::File (base.getFullPathName() + juce::String (suffix)).replaceWithText ("taken"));

    makeLooper();
    recordFirstTake (1.2);
    overdub (1, 0.3, 0.4);
    EXPECT_EQ (looper->getState(), VyrLooper::Playing);
    ASSERT_EQ (looper->getLayers().size(), 2u);

    const auto text = takeOnlyMessage();
    EXPECT_TRUE (text.startsWith ("Looper error: Unable to create folder")) << text;

    for (const auto& pass : playPasses (2))
        EXPECT_LT (largestDifference (pass, mix()), 1e-5f);

    // Nothing of them is kept for the next start.
    restartAt (rate);
    EXPECT_TRUE (looper->getLayers().empty());
    EXPECT_EQ (looper->getLoopLength(), 0);
}

TEST_F (LooperRig, ALayerWhoseFileCannotBeWrittenSaysSoOnceAndPlaysFromMemory)
{
    // In another language the message is translated, and the looper's name before it is not.
    juce::LocalisedStrings::setCurrentMappings (
        new juce::LocalisedStrings ("language: Test\n\"Looper error:\" = \"Erreur :\"\n"
                                    "\"Unable to create the file '_FNAME_'.\" = \"Pas de fichier '_FNAME_'.\"\n",
                                    false));

    recordFirstTake (1.2);
    const auto layer = looper->getLayers()[0];
    const auto folder = layer->getTargetFile().getParentDirectory();

    // Before the file is due, its folder becomes a file.
    ASSERT_TRUE (folder.deleteRecursively());
    ASSERT_TRUE (folder.replaceWithText ("in the way"));
    ASSERT_TRUE (test::waitUntil ([&] { return looper->getState() == VyrLooper::Stopped; }));
    juce::MessageManager::getInstance()->runDispatchLoopUntil (2 * VyrLooper::writeDelayMilliseconds);

    const auto text = takeOnlyMessage();
    juce::LocalisedStrings::setCurrentMappings (nullptr);
    EXPECT_TRUE (text.startsWith ("Looper error: Pas de fichier")) << text;
    EXPECT_FALSE (layer->isStreaming());
    EXPECT_EQ (layer->getFile(), juce::File());

    looper->start();
    for (const auto& pass : playPasses (2))
        EXPECT_LT (largestDifference (pass, mix()), 1e-5f);

    folder.deleteFile();
}

TEST_F (LooperRig, ASignalTriggerThatComesAfterTheTakeWasStartedByHandLeavesItRunning)
{
    looper->startOnSignal = true;
    looper->start();
    ASSERT_EQ (looper->getState(), VyrLooper::WaitingToRecord);

    // The audio thread triggers; the toggle starts the take before the message thread hears of it.
    const std::vector<float> loud (block, 0.2f);
    juce::AudioBuffer<float> piece (2, block), out (2, block);
    deviceCycle (*looper, loud.data(), loud.data(), block, piece, out);
    looper->start();
    ASSERT_EQ (looper->getState(), VyrLooper::Recording);

    juce::MessageManager::getInstance()->runDispatchLoopUntil (5 * VyrLooper::timerMilliseconds);
    EXPECT_EQ (looper->getState(), VyrLooper::Recording);
}

TEST_F (LooperRig, SoloAndMuteHoldAcrossACommitAndTheRemovalOfTheSoloedLayer)
{
    recordFirstTake (1.2);
    overdub (1, 0.3, 0.4);
    looper->getLayers()[1]->setSolo (true);
    looper->getLayers()[0]->setMute (true);

    // A new layer under a solo is silent.
    overdub (2, 0.8, 0.4);
    auto layers = looper->getLayers();
    ASSERT_EQ (layers.size(), 3u);
    EXPECT_FALSE (layers[2]->isAudible());
    EXPECT_LT (largestDifference (playPasses (2)[1], mix ({ 0.0f, 1.0f, 0.0f })), 3 * sixteenBitError);

    // Without the soloed layer, the others play but for the muted one.
    looper->deleteLayer (layers[1]);
    layers = looper->getLayers();
    EXPECT_FALSE (layers[0]->isAudible());
    EXPECT_TRUE (layers[1]->isAudible());
    EXPECT_LT (largestDifference (playPasses (2)[1], mix ({ 0.0f, 0.0f, 1.0f })), 3 * sixteenBitError);
}

/** Two takes, then the program quits and starts again on the other rate, and back: a loop that is no whole
    number of milliseconds keeps its length in seconds, gets its samples rounded at each device start, and keeps the
    layer written at the other rate, which is a little shorter. */
class LoopLengthsAcrossRates : public LooperRig, public testing::WithParamInterface<std::tuple<double, bool>>
{
};

TEST_P (LoopLengthsAcrossRates, KeepTheSecondsAndRoundTheSamplesAtEachStart)
{
    const auto [firstRate, whileTheLooperLives] = GetParam();
    const auto otherRate = firstRate == 48000.0 ? 44100.0 : 48000.0;

    if (firstRate != rate)
        restartAt (firstRate);

    transport->setTempo (97.0); // a beat of 0.6185... s
    looper->start();
    for (int i = 0; i < (int) (0.7 * firstRate) / block; ++i)
        silentCycle();
    looper->start();

    const auto samples = looper->getLoopLength();
    const auto seconds = looper->getLoopLengthSeconds();
    ASSERT_EQ (samples, (juce::int64) (2 * 240.0 / (4 * 97.0) * firstRate));
    ASSERT_DOUBLE_EQ (seconds, (double) samples / firstRate);

    restartAt (otherRate, whileTheLooperLives);
    EXPECT_DOUBLE_EQ (looper->getLoopLengthSeconds(), seconds);
    EXPECT_EQ (looper->getLoopLength(), std::llround (seconds * otherRate));

    // A take at the other rate, and its file.
    looper->start();
    overdub (1, 0.2, 0.3);
    waitForFiles();
    ASSERT_EQ (looper->getLayers().size(), 2u);

    for (const auto backTo : { otherRate, firstRate })
    {
        SCOPED_TRACE (backTo);
        restartAt (backTo);
        EXPECT_EQ (looper->getLayers().size(), 2u);
        EXPECT_DOUBLE_EQ (looper->getLoopLengthSeconds(), seconds);
        EXPECT_EQ (looper->getLoopLength(), std::llround (seconds * backTo));
    }

    EXPECT_EQ (looper->getLoopLength(), samples);
}

INSTANTIATE_TEST_SUITE_P (Looper, LoopLengthsAcrossRates,
                          testing::Combine (testing::Values (48000.0, 44100.0), testing::Bool()));

/** The looper's settings file as it is on disk. */
std::unique_ptr<juce::XmlElement> readLooperSettings()
{
    return juce::parseXML (
        cmn::AppServices::getSettingsFile (VyrLooper::settingsName, cmn::AppServices::getSettingsFileExtension()));
}

juce::XmlElement* findValue (juce::XmlElement& settings, const juce::String& key)
{
    return settings.getChildByAttribute ("name", key);
}

TEST_F (LooperRig, TheSettingsAreKeptAsTextUnderTheirKeysAndComeBack)
{
    recordFirstTake (1.2);
    overdub (1, 0.3, 0.4);
    waitForFiles();
    auto layers = looper->getLayers();
    const auto firstFile = layers[0]->getFile();
    layers[0]->setMute (true);
    layers[1]->setSolo (true);
    layers[1]->setColour (0xFF123456);
    looper->setInputPan (-0.25);
    looper->startOnSignal = true;
    looper->signalThreshold = 0.005f;
    dropLooper();

    auto settings = readLooperSettings();
    ASSERT_NE (settings, nullptr);
    const auto text = [&] (const char* key)
    {
        const auto* value = findValue (*settings, key);
        return value != nullptr ? value->getStringAttribute ("val") : juce::String ("missing");
    };

    EXPECT_EQ (text ("looper.loop.len"), "1.5");
    EXPECT_EQ (text ("looper.start.on.signal"), "1");
    EXPECT_EQ (text ("looper.rhythm.sync"), "0");
    EXPECT_EQ (text ("looper.in.level"), "0.0");
    EXPECT_EQ (text ("looper.in.pan"), "-0.25");
    EXPECT_NEAR (text ("looper.threshold").getDoubleValue(), (0.005 - 0.0001) * 100.0 / 0.0099, 1e-4);

    const auto* stored = findValue (*settings, "looper.layers");
    ASSERT_TRUE (stored != nullptr && stored->getFirstChildElement() != nullptr);
    const auto& list = *stored->getFirstChildElement();
    EXPECT_EQ (list.getTagName(), "looper.layers");
    ASSERT_EQ (list.getNumChildElements(), 2);

    const juce::StringArray names { "name", "file", "colour", "level", "pan", "mute", "solo" };
    const std::vector<juce::StringArray> values {
        { "1", firstFile.getFullPathName(), "ff65cc27", "0.0", "0.0", "1", "0" },
        { "2", layers[1]->getFile().getFullPathName(), "ff123456", "0.0", "0.0", "0", "1" },
    };

    for (int child = 0; child < 2; ++child)
    {
        const auto* layer = list.getChildElement (child);
        ASSERT_EQ (layer->getTagName(), "layer");
        ASSERT_EQ (layer->getNumAttributes(), names.size());

        for (int a = 0; a < names.size(); ++a)
        {
            EXPECT_EQ (layer->getAttributeName (a), names[a]);
            EXPECT_EQ (layer->getAttributeValue (a), values[(size_t) child][a]) << names[a];
        }
    }

    makeLooper();
    layers = looper->getLayers();
    ASSERT_EQ (layers.size(), 2u);
    EXPECT_TRUE (layers[0]->isMuted());
    EXPECT_TRUE (layers[1]->isSoloed());
    EXPECT_EQ (layers[1]->getColour(), 0xFF123456u);
    EXPECT_DOUBLE_EQ (looper->getInputPan(), -0.25);
    EXPECT_TRUE (looper->startOnSignal);
    EXPECT_NEAR (looper->signalThreshold, 0.005f, 1e-6f);

    // A stored length of 0 leaves everything else at its default.
    dropLooper();
    settings = readLooperSettings();
    findValue (*settings, "looper.loop.len")->setAttribute ("val", "0");
    ASSERT_TRUE (settings->writeTo (
        cmn::AppServices::getSettingsFile (VyrLooper::settingsName, cmn::AppServices::getSettingsFileExtension())));

    makeLooper();
    EXPECT_TRUE (looper->getLayers().empty());
    EXPECT_EQ (looper->getLoopLength(), 0);
    EXPECT_DOUBLE_EQ (looper->getInputPan(), 0.0);
    EXPECT_FALSE (looper->startOnSignal);
    EXPECT_FLOAT_EQ (looper->signalThreshold, 0.001f);
    EXPECT_TRUE (firstFile.existsAsFile());
}

} // namespace
