#include "dsp/AudioDataBuffering.h"
#include "dsp/AudioDataResampler.h"
#include "dsp/AudioTimeStretcher.h"

#include "support/Analysis.h"
#include "support/Signals.h"

#include <gtest/gtest.h>

namespace cmn
{
namespace
{
constexpr double rate = 48000.0;

/** A track whose every frame says where it is: frame i holds i / 2^20 on the left and minus that on the right. */
struct NumberedTrack
{
    explicit NumberedTrack (int frames) : samples (2, frames)
    {
        for (int i = 0; i < frames; ++i)
            samples.setSample (0, i, valueAt (i)), samples.setSample (1, i, -valueAt (i));
    }

    static float valueAt (juce::int64 frame) { return float (frame) / float (1 << 20); }

    juce::AudioBuffer<float> samples;
    juce::MemoryAudioSource source { samples, false };
};

/** Holds the worker thread in one slice until released, so that only the calling thread can read. */
struct StalledWorker : AppTimeSliceClient
{
    explicit StalledWorker (AppTimeSliceThread& worker) : thread (worker)
    {
        thread.addTimeSliceClient (this);
        thread.moveToFrontOfQueue (this);
        EXPECT_TRUE (entered.wait (10000));
    }

    ~StalledWorker() override
    {
        release.signal();
        thread.removeTimeSliceClient (this);
    }

    int useTimeSlice() override
    {
        entered.signal();
        release.wait (-1);
        return -1;
    }

    AppTimeSliceThread& thread;
    juce::WaitableEvent entered, release;
};

/** Whether a block holds the track's frames from the given one on, silence past its end. */
::testing::AssertionResult holdsFramesFrom (const juce::AudioBuffer<float>& block, juce::int64 first,
                                            juce::int64 length)
{
    for (int i = 0; i < block.getNumSamples(); ++i)
    {
        const auto frame = first + i;
        const float expected = frame < length ? NumberedTrack::valueAt (frame) : 0.0f;
        if (block.getSample (0, i) != expected || block.getSample (1, i) != -expected)
            return ::testing::AssertionFailure()
                   << "frame " << frame << " holds " << block.getSample (0, i) << ", not " << expected;
    }
    return ::testing::AssertionSuccess();
}

TEST (AudioDataBuffering, IsSizedByItsReadAheadAndTheBlockAndHoldsAQuarterSecondOnceItIsPrepared)
{
    struct Case
    {
        int askedFor, block, readAhead, bufferSize;
    };
    constexpr Case cases[] {
        // asked  block  read-ahead  buffer
        { 100, 256, 1024, 1024 },
        { 1024, 4096, 1024, 8192 },
        { 32768, 512, 32768, 32768 },
        { 48000, 128, 48000, 48000 },
    };

    for (const auto& [askedFor, block, readAhead, bufferSize] : cases)
    {
        NumberedTrack track (int (rate) * 2);
        AppTimeSliceThread worker ("read-ahead");
        worker.startThread();
        AudioDataBuffering stage (&track.source, worker, askedFor, 2);
        EXPECT_EQ (stage.getReadAheadSize(), readAhead) << askedFor;

        stage.prepareToPlay (block, rate);
        EXPECT_EQ (stage.getBufferSize(), bufferSize) << askedFor;
        EXPECT_GE (stage.getBufferedFrames(), std::min (bufferSize / 2, int (rate) / 4)) << askedFor;

        juce::AudioBuffer<float> out (2, block);
        stage.getNextAudioBlock (juce::AudioSourceChannelInfo (out));
        EXPECT_TRUE (holdsFramesFrom (out, 0, track.samples.getNumSamples())) << askedFor;
    }
}

TEST (AudioDataBuffering, ReadsOnTheCallingThreadWhatTheWorkerHasNotBuffered)
{
    constexpr int length = 200000, block = 512;
    NumberedTrack track (length);
    AppTimeSliceThread worker ("read-ahead");
    worker.startThread();
    AudioDataBuffering stage (&track.source, worker, 32768, 2);
    stage.prepareToPlay (block, rate);
    const StalledWorker stalled (worker);
    juce::AudioBuffer<float> out (2, block);

    // A far jump: the block is read at once rather than played as silence, and so are the ones after it.
    stage.setNextReadPosition (150000);
    for (int i = 0; i < 3; ++i)
    {
        stage.getNextAudioBlock (juce::AudioSourceChannelInfo (out));
        EXPECT_TRUE (holdsFramesFrom (out, 150000 + i * block, length)) << "block " << i;
    }

    // The player's refill after a seek buffers a quarter of a second before it returns.
    stage.setNextReadPosition (40000);
    stage.fillNow();
    EXPECT_GE (stage.getBufferedFrames(), juce::int64 (rate / 4));
    stage.getNextAudioBlock (juce::AudioSourceChannelInfo (out));
    EXPECT_TRUE (holdsFramesFrom (out, 40000, length));

    // Past the end: silence after the last frame.
    stage.setNextReadPosition (length - 100);
    stage.getNextAudioBlock (juce::AudioSourceChannelInfo (out));
    EXPECT_TRUE (holdsFramesFrom (out, length - 100, length));
    EXPECT_EQ (stage.getNextReadPosition(), length - 100 + block);
}

TEST (AudioDataBuffering, IsSilentUnpreparedAndWrapsItsPositionWhenTheTrackLoops)
{
    constexpr int length = 10000;
    NumberedTrack track (length);
    AppTimeSliceThread worker ("read-ahead");
    worker.startThread();
    AudioDataBuffering stage (&track.source, worker, 4096, 2);
    juce::AudioBuffer<float> out (2, 256);

    out.applyGain (0.0f);
    out.setSample (0, 10, 0.5f);
    stage.getNextAudioBlock (juce::AudioSourceChannelInfo (out));
    EXPECT_EQ (out.getMagnitude (0, 256), 0.0f) << "never prepared";

    stage.prepareToPlay (256, rate);
    stage.setLooping (true);
    EXPECT_TRUE (stage.isLooping());
    stage.setNextReadPosition (length * 2 + 300);
    EXPECT_EQ (stage.getNextReadPosition(), 300);

    stage.releaseResources();
    out.setSample (0, 10, 0.5f);
    stage.getNextAudioBlock (juce::AudioSourceChannelInfo (out));
    EXPECT_EQ (out.getMagnitude (0, 256), 0.0f) << "released";
}

TEST (AudioDataResampler, ConvertsATrackToTheDeviceRateCleanlyThroughPullsLongerThanItsBlocks)
{
    constexpr double trackRate = 22050.0;
    constexpr int frames = 44100;
    const auto tone = test::sine (440.0, 0.5f, frames, trackRate);
    juce::AudioBuffer<float> samples (1, frames);
    samples.copyFrom (0, 0, tone.data(), frames);
    juce::MemoryAudioSource source (samples, false);

    // Prepared for the device's short blocks, then pulled in lengths of up to a stretcher's: a pull that outgrows
    // the resampler's buffer while what it holds wraps round the end would lose those samples.
    AudioDataResampler resampler (&source, 1);
    test::Signal out;
    juce::AudioBuffer<float> block (1, AudioDataResampler::largestPull);
    for (unsigned seed = 1; seed <= 40; ++seed)
    {
        source.setNextReadPosition (0);
        resampler.setResamplingRatio (trackRate / rate);
        resampler.prepareToPlay (128, rate);
        out.clear();
        for (const int length : test::randomBlockLengths (int (rate * 0.5), AudioDataResampler::largestPull, seed))
        {
            resampler.getNextAudioBlock (juce::AudioSourceChannelInfo (&block, 0, length));
            out.insert (out.end(), block.getReadPointer (0), block.getReadPointer (0) + length);
        }

        // From the filter's settling on; the first long pull comes early.
        const auto steady = test::Samples (out).subspan (200, 20000);
        EXPECT_NEAR (test::levelAtDb (steady, 440.0, rate), test::toDb (0.5), 0.2) << seed;
        EXPECT_LT (test::residualDb (steady, 440.0, rate), -60.0) << seed << ": a gap or a repeat between pulls";
        resampler.releaseResources();
    }
    resampler.prepareToPlay (128, rate);

    // Flushed after a jump, it starts again from where its input stands; released, it is silent.
    source.setNextReadPosition (0);
    resampler.getNextAudioBlock (juce::AudioSourceChannelInfo (&block, 0, 1000));
    source.setNextReadPosition (0);
    resampler.flushBuffers();
    resampler.getNextAudioBlock (juce::AudioSourceChannelInfo (&block, 0, 1024));
    EXPECT_GT (
        test::correlation (test::Samples (block.getReadPointer (0) + 100, 900), test::Samples (out.data() + 100, 900)),
        0.99);

    resampler.releaseResources();
    resampler.getNextAudioBlock (juce::AudioSourceChannelInfo (&block, 0, 1024));
    EXPECT_EQ (block.getMagnitude (0, 1024), 0.0f);
}

TEST (AudioTimeStretcher, HoldsSixtyFourBlocksAndHandsOutWhatIsReadyWithSilenceAfter)
{
    constexpr int block = 512;
    const auto tone = test::sine (440.0, 0.5f, int (rate) * 2, rate);
    juce::AudioBuffer<float> samples (2, (int) tone.size());
    samples.copyFrom (0, 0, tone.data(), (int) tone.size());
    samples.copyFrom (1, 0, tone.data(), (int) tone.size());
    juce::MemoryAudioSource source (samples, false);
    AppTimeSliceThread worker ("stretch");
    worker.startThread();
    const StalledWorker stalled (worker);

    // Primed on the building thread with at least a quarter of a second, or half of what the rings hold.
    AudioTimeStretcher stretcher (source, worker, 0.5, block, rate, 2);
    EXPECT_EQ (stretcher.readable() + stretcher.freeSpace(), 64 * block);
    EXPECT_GE (stretcher.readable(), std::min (64 * block / 2, int (rate) / 4));

    juce::AudioBuffer<float> out (2, block);
    while (stretcher.readable() > 300 + block)
        stretcher.read (juce::AudioSourceChannelInfo (out));
    stretcher.read (juce::AudioSourceChannelInfo (&out, 0, stretcher.readable() - 300));
    ASSERT_EQ (stretcher.readable(), 300);

    EXPECT_EQ (stretcher.read (juce::AudioSourceChannelInfo (out)), 300);
    EXPECT_GT (out.getMagnitude (0, 0, 300), 0.1f);
    EXPECT_EQ (out.getMagnitude (0, 300, block - 300), 0.0f);
    EXPECT_EQ (out.getMagnitude (1, 300, block - 300), 0.0f);
    EXPECT_EQ (stretcher.read (juce::AudioSourceChannelInfo (out)), 0);
}

} // namespace
} // namespace cmn
