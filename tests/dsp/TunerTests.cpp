#include "dsp/NoteTracker.h"
#include "dsp/TunerFilter.h"

#include "support/AllocationGuard.h"
#include "support/MessageLoop.h"
#include "support/Signals.h"

#include <gtest/gtest.h>

#include <thread>

namespace cmn
{
namespace
{
using test::Signal;

constexpr auto frameSize = int (PitchCalculator::frameSize);

PitchCalculator::Pitch analyse (const Signal& signal, double rate = test::defaultRate, int frame = 0)
{
    return PitchCalculator (float (rate))
        .getPitch (std::span (signal).subspan (size_t (frame * frameSize)).first<frameSize>());
}

double centsBetween (double frequency, double reference)
{
    return 1200.0 * std::log2 (frequency / reference);
}

TEST (PitchCalculator, ReadsTheOpenStringsWithinACent)
{
    constexpr auto numFrames = 6;

    for (const auto string : { 41.203, 55.0, 73.416, 97.999, 82.407, 110.0, 146.832, 195.998, 246.942, 329.628 })
    {
        for (const auto rate : { 44100.0, 48000.0, 96000.0 })
        {
            if (rate > 48000.0 && string < 82.0)
                continue;

            for (const auto make : { test::sine, test::pluck })
            {
                const auto signal = make (string, 0.3f, numFrames * frameSize, rate);

                for (auto frame = 0; frame < numFrames; ++frame)
                    EXPECT_NEAR (centsBetween (analyse (signal, rate, frame).frequency, string), 0.0, 1.0)
                        << string << " Hz at " << rate << ", frame " << frame;
            }
        }
    }
}

TEST (PitchCalculator, IsNotMisledByAWhineOrAnOffset)
{
    auto signal = test::sine (82.407, 0.2f, frameSize);
    const auto whine = test::sine (82.407 * 140, 0.01f, frameSize);
    std::ranges::transform (signal, whine, signal.begin(), [] (float a, float b) { return a + b + 0.3f; });

    EXPECT_NEAR (centsBetween (analyse (signal).frequency, 82.407), 0.0, 1.0);
}

TEST (PitchCalculator, MeasuresTheLevelAndFindsNoPitchWithoutAPeriod)
{
    // A Hann window keeps 3/8 of a signal's power, and a sine's is half its amplitude squared.
    EXPECT_NEAR (analyse (test::sine (441.0, 0.005f, frameSize)).level, 20.0 * std::log10 (0.25 * 0.5 * 0.375), 0.05);
    EXPECT_EQ (analyse (test::sine (441.0, 0.5f, frameSize)).level, 0.0f);
    EXPECT_EQ (analyse (test::silence (frameSize)).level, -120.0f);

    for (const auto& signal :
         { test::silence (frameSize), test::sine (12.0, 0.5f, frameSize), Signal (frameSize, NAN) })
        EXPECT_EQ (analyse (signal).frequency, 0.0f);
}

TEST (NoteTracker, MatchesTheNearestNoteInAnyOctave)
{
    constexpr struct
    {
        float frequency, reference;
        int note;
        float cents;
    } cases[] { { 880.0f, 440.0f, 0, 0.0f },  { 466.16f, 440.0f, 1, 0.0f },  { 445.0f, 440.0f, 0, 19.6f },
                { 41.203f, 440.0f, 7, 0.0f }, { 428.0f, 440.0f, 0, -47.9f }, { 427.0f, 440.0f, 11, 48.1f },
                { 216.0f, 432.0f, 0, 0.0f } };

    for (const auto& [frequency, reference, note, cents] : cases)
    {
        EXPECT_EQ (NoteTracker::matchNote (frequency, reference).note, note) << frequency;
        EXPECT_NEAR (NoteTracker::matchNote (frequency, reference).cents, cents, 0.1f) << frequency;
    }
}

TEST (NoteTracker, AveragesSmallMovesAndReportsOnlyChanges)
{
    NoteTracker tracker;

    const auto feed = [&] (float cents, float level = 0.0f, float reference = 440.0f) -> std::optional<int>
    {
        const auto reading = tracker.update ({ reference * std::exp2 (cents / 1200.0f), level }, reference);
        return reading.has_value() ? std::optional (reading->cents) : std::nullopt;
    };

    EXPECT_EQ (feed (0.0f, -40.0f), std::nullopt);
    EXPECT_EQ (feed (2.0f), 2);
    EXPECT_EQ (feed (2.0f, -20.0f), std::nullopt);
    EXPECT_EQ (feed (11.0f), 5);
    EXPECT_EQ (feed (22.0f), 22) << "a jump starts afresh";
    EXPECT_EQ (feed (16.0f, 0.0f, 432.0f), 16) << "so does a new reference";

    for (auto i = 0; i < 16; ++i)
        feed (24.9f, 0.0f, 432.0f);

    EXPECT_EQ (feed (0.0f, -40.0f, 432.0f), TunerInterface::noCents);
    EXPECT_EQ (feed (24.9f, 0.0f, 432.0f), 25) << "the 16 cents have left the mean";
    EXPECT_EQ (feed (4800.0f), TunerInterface::noCents) << "above 4 kHz";
    EXPECT_EQ (feed (-6000.0f), std::nullopt) << "below 20 Hz";
}

struct Display : TunerInterface
{
    using Result = std::pair<int, int>;

    void update (float, int note, int cents) override { result = Result (note, cents); }
    bool isOutputMuted() const override { return muted; }
    float getReferenceFrequency() const override { return reference; }

    std::optional<Result> awaitResult()
    {
        EXPECT_TRUE (test::waitUntil ([this] { return result.has_value(); }));
        return std::exchange (result, std::nullopt);
    }

    std::optional<Result> result;
    bool muted = true;
    float reference = 440.0f;
};

TEST (TunerThreads, FollowsItsDisplayFromOpeningToClosing)
{
    const auto lowE = test::pluck (82.407, 0.3f, frameSize, 48000.0), silence = test::silence (frameSize);
    Display display;
    TunerFilter tuner;
    tuner.setDisplay (&display);
    tuner.prepare (48000.0);
    EXPECT_TRUE (tuner.isActive() && tuner.isOutputMuted());

    EXPECT_EQ (test::countAllocations ([&] { tuner.pushSamples (silence.data(), lowE.data(), frameSize); }), 0);
    EXPECT_EQ (display.awaitResult(), Display::Result (7, 0));

    display.reference = 432.0f;
    display.muted = false;
    display.sendSynchronousChangeMessage();
    EXPECT_FALSE (tuner.isOutputMuted());
    tuner.pushMono (lowE.data(), frameSize);
    EXPECT_EQ (display.awaitResult(), Display::Result (7, 32));

    tuner.prepare (48000.0);
    tuner.pushMono (silence.data(), frameSize);
    EXPECT_EQ (display.awaitResult(), Display::Result (TunerInterface::noNote, TunerInterface::noCents));

    tuner.setDisplay (nullptr);
    tuner.prepare (44100.0);
    EXPECT_FALSE (tuner.isActive());
}

TEST (TunerThreads, DisplaysComeAndGoWhileAudioRunsAndTheHostPrepares)
{
    TunerFilter tuner;

    const std::jthread audio (
        [&, block = test::sine (441.0, 0.5f, 1000)] (std::stop_token stop)
        {
            for (; ! stop.stop_requested(); juce::Thread::sleep (1))
                tuner.pushMono (block.data(), int (block.size()));
        });

    for (auto round = 0; round < 10; ++round)
    {
        const auto display = std::make_unique<Display>();
        const std::jthread host ([&] { tuner.prepare (44100.0); });
        tuner.setDisplay (display.get());
        EXPECT_EQ (display->awaitResult(), Display::Result (0, 4));

        // The display goes without notice, perhaps with a reading on its way.
        tuner.start();
        juce::Thread::sleep (25);
    }

    EXPECT_TRUE (test::waitUntil ([&] { return ! tuner.isOutputMuted(); })) << "no display, so no reason for silence";
    tuner.prepare (48000.0);
    EXPECT_FALSE (tuner.isActive());
    test::deliverPostedMessages();
}
} // namespace
} // namespace cmn
