#include "dsp/OnsetCurves.h"
#include "dsp/StretchEngine.h"
#include "dsp/TimeStretchCalculator.h"

#include "support/AllocationGuard.h"
#include "support/Analysis.h"
#include "support/Signals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tmstr
{
namespace
{
constexpr size_t rate = 48000;

TEST (TimeStretchCalculator, PaysBackTheDriftOfATransientAndStopsWhenItIsPaid)
{
    cmn::TimeStretchCalculator calculator (44100, 128, true, 1);

    EXPECT_EQ (calculator.nextHop (2.0, 0.0f, 128), 256);
    EXPECT_EQ (calculator.nextHop (2.0, 0.0f, 0), 256);
    EXPECT_EQ (calculator.getDrift(), 0.0);

    EXPECT_EQ (calculator.nextHop (2.0, 0.9f, 128), -128);
    EXPECT_EQ (calculator.getDrift(), -128.0);

    for (int frame = 0; frame < 32; ++frame)
        EXPECT_EQ (calculator.nextHop (2.0, frame < 17 && frame % 2 == 1 ? 0.45f : 0.2f, 128), 260) << frame;

    // Paid back exactly: the hop returns to the ideal one instead of overshooting for ever.
    EXPECT_EQ (calculator.getDrift(), 0.0);
    for (int frame = 0; frame < 50; ++frame)
        EXPECT_EQ (calculator.nextHop (2.0, 0.0f, 128), 256);
    EXPECT_EQ (calculator.getDrift(), 0.0);

    // After a restart nothing is owed to output that was dropped.
    EXPECT_EQ (calculator.nextHop (2.0, 0.9f, 128), -128);
    calculator.reset();
    EXPECT_EQ (calculator.getDrift(), 0.0);
    EXPECT_EQ (calculator.nextHop (2.0, 0.0f, 128), 256);
}

TEST (TimeStretchCalculator, HoldsOffForFiftyMillisecondsAndNeedsARisingValue)
{
    cmn::TimeStretchCalculator calculator (44100, 128, true, 1);

    EXPECT_LT (calculator.nextHop (1.0, 0.9f, 128), 0);
    for (int frame = 0; frame < 17; ++frame)
        EXPECT_GT (calculator.nextHop (1.0, frame % 2 == 0 ? 0.2f : 0.45f, 128), 0) << frame;
    EXPECT_GT (calculator.nextHop (1.0, 0.2f, 128), 0);
    EXPECT_LT (calculator.nextHop (1.0, 0.45f, 128), 0);

    // A strike, most of the spectrum at once, is never held off; a click's edge scoring little more than half is
    // no strike.
    EXPECT_GT (calculator.nextHop (1.0, 0.2f, 128), 0);
    EXPECT_LT (calculator.nextHop (1.0, 0.9f, 128), 0);
    EXPECT_GT (calculator.nextHop (1.0, 0.2f, 128), 0);
    EXPECT_GT (calculator.nextHop (1.0, 0.6f, 128), 0);

    cmn::TimeStretchCalculator steady (44100, 128, true, 1);
    EXPECT_LT (steady.nextHop (1.0, 0.9f, 128), 0);
    for (int frame = 0; frame < 40; ++frame)
        EXPECT_GT (steady.nextHop (1.0, 0.9f, 128), 0) << frame;

    cmn::TimeStretchCalculator off (44100, 128, false, 1);
    EXPECT_EQ (off.nextHop (1.0, 0.9f, 128), 128);
}

TEST (TimeStretchCalculator, KeepsTheInputSpacingWhileATransientIsInTheWindow)
{
    cmn::TimeStretchCalculator calculator (44100, 128, true, 16);

    EXPECT_EQ (calculator.nextHop (2.0, 0.9f, 128), -128);
    for (int frame = 1; frame < 16; ++frame)
        EXPECT_EQ (calculator.nextHop (2.0, 0.0f, 128), 128) << frame;
    EXPECT_EQ (calculator.getDrift(), -16.0 * 128.0);

    // 2048 samples owed, paid back over the 34.45 frames of 100 ms until less than one hop's correction is left.
    EXPECT_EQ (calculator.nextHop (2.0, 0.0f, 128), 315);
    for (int frame = 0; frame < 40; ++frame)
        calculator.nextHop (2.0, 0.0f, 128);
    EXPECT_GE (calculator.getDrift(), 0.0);
    EXPECT_LT (calculator.getDrift(), 60.0);

    // A second strike while the first is in the window keeps it open for a whole window more.
    EXPECT_EQ (calculator.nextHop (2.0, 0.9f, 128), -128);
    for (int frame = 1; frame < 8; ++frame)
        EXPECT_EQ (calculator.nextHop (2.0, 0.0f, 128), 128) << frame;
    for (int frame = 0; frame < 16; ++frame)
        EXPECT_EQ (calculator.nextHop (2.0, frame == 0 ? 0.9f : 0.0f, 128), 128) << frame;
    EXPECT_GT (calculator.nextHop (2.0, 0.0f, 128), 256);
}

TEST (TimeStretchCalculator, StrikesAnAttackFoundEarlierAndCountsTheShiftThatPlacesIt)
{
    cmn::TimeStretchCalculator calculator (44100, 128, true, 16);

    // The frame before the strike is moved by the shift, which is owed like any other drift.
    EXPECT_TRUE (calculator.isOnset (0.9f));
    EXPECT_EQ (calculator.shiftedHop (2.0, 128, 40.4), 296);
    EXPECT_EQ (calculator.getDrift(), 40.0);

    // Struck at its centre, the attack keeps the input hop only until it has left the window.
    EXPECT_EQ (calculator.strike (2.0, 0.9f, 128, 8), -128);
    for (int frame = 0; frame < 8; ++frame)
        EXPECT_EQ (calculator.nextHop (2.0, 0.0f, 128), 128) << frame;
    EXPECT_EQ (calculator.getDrift(), 40.0 - 9.0 * 128.0);
    EXPECT_GT (calculator.nextHop (2.0, 0.0f, 128), 256);

    // An onset that may not strike only resets: the next frame is stretched again.
    cmn::TimeStretchCalculator soft (44100, 128, true, 16);
    EXPECT_EQ (soft.nextHop (2.0, 0.9f, 128, false), -128);
    EXPECT_FALSE (soft.isPassingTransient());
    EXPECT_FALSE (soft.isOnset (0.95f)) << "a rise of less than 10 %";
}

TEST (TimeStretchCalculator, PaysBackADriftAtARatioThatAFloatCannotHold)
{
    // 1 / 0.3, the ratio of 30 % speed: stored in single precision it must still count as unchanged, or the
    // correction is renewed on every frame and the drift only decays, leaving the output behind for ever.
    cmn::TimeStretchCalculator calculator (48000, 76, true, 27);
    const double ratio = 1.0 / 0.3;

    EXPECT_EQ (calculator.nextHop (ratio, 0.9f, 76), -76);
    for (int frame = 1; frame < 27; ++frame)
        calculator.nextHop (ratio, 0.0f, 76);
    EXPECT_LT (calculator.getDrift(), -4000.0);

    for (int frame = 0; frame < 70; ++frame) // 100 ms is 63 frames
        calculator.nextHop (ratio, 0.0f, 76);
    EXPECT_NEAR (calculator.getDrift(), 0.0, 80.0);
}

TEST (TimeStretchCalculator, KeepsTheHopWithinHalfAndTwiceTheIdeal)
{
    cmn::TimeStretchCalculator calculator (44100, 128, true, 1);

    for (int onset = 0; onset < 40; ++onset)
    {
        EXPECT_LT (calculator.nextHop (0.25, 1.0f, 128), 0);
        for (int frame = 0; frame < 18; ++frame)
        {
            const int hop = calculator.nextHop (0.25, 0.0f, 128);
            EXPECT_GE (hop, 16);
            EXPECT_LE (hop, 64);
        }
    }
}

TEST (OnsetCurves, LookOnlyUpToSixteenKilohertz)
{
    EXPECT_EQ (PercussiveCurve (44100, 2048).getLastBin(), 743);
    EXPECT_EQ (SilentCurve (22050, 1024).getLastBin(), 512);
    EXPECT_EQ (HiFreqCurve (0, 1024).getLastBin(), 0);
}

TEST (OnsetCurves, ScoreRisesSilenceAndPercentiles)
{
    std::vector<float> zero (1025, 0.0f), loud (1025, 0.5f);

    PercussiveCurve percussive (44100, 2048);
    EXPECT_EQ (percussive.process (zero.data(), 128), 0.0f);
    EXPECT_EQ (percussive.process (loud.data(), 128), 1.0f);
    EXPECT_EQ (percussive.process (loud.data(), 128), 0.0f);

    SilentCurve silent (44100, 2048);
    std::vector<float> quiet (1025, 1.0e-6f);
    EXPECT_EQ (silent.process (quiet.data(), 128), 1.0f);
    quiet[743] = 1.1e-6f;
    EXPECT_EQ (silent.process (quiet.data(), 128), 0.0f);
    quiet[743] = 0.0f;
    quiet[744] = 1.0f;
    EXPECT_EQ (silent.process (quiet.data(), 128), 1.0f);

    for (const auto& [percentile, expected] : { std::pair { 85.0f, 17.0 }, std::pair { 90.0f, 18.0 } })
    {
        MovingMedian<double> median (percentile);
        for (int value = 19; value >= 1; --value)
            median.push (value);
        EXPECT_EQ (median.get(), expected);
        for (int value = 0; value < 19; ++value)
            median.push (100.0 + value);
        EXPECT_EQ (median.get(), expected + 99.0);
    }
}

TEST (OnsetCurves, CompoundCurveScoresAPeakOfRisingHighFrequencies)
{
    CompoundCurve curve (44100, 2048);
    std::vector<float> spectrum (1025, 1.0f);
    std::vector<float> results;

    // A steady spectrum, then a top end that doubles for six frames (too few bins for the percussive share) and falls.
    for (int frame = 0; frame < 34; ++frame)
    {
        const int rising = frame - 24;
        const float level = rising < 0 ? 0.01f : rising < 6 ? 0.01f * float (2 << rising) : 0.005f;
        std::fill (spectrum.begin() + 600, spectrum.begin() + 700, level);
        results.push_back (curve.process (spectrum.data(), 128));
    }

    EXPECT_EQ (results[0], 1.0f); // every bin rose from nothing
    for (size_t frame = 1; frame < results.size(); ++frame)
        EXPECT_EQ (results[frame], frame == 30 ? 0.5f : 0.0f) << frame;

    curve.reset();
    EXPECT_EQ (curve.process (spectrum.data(), 128), 1.0f);
}

TEST (OnsetCurves, CompoundCurveIgnoresTheFlickerOfASteadyTone)
{
    // A steady tone whose top bins flicker by a few parts in ten thousand, as a resampled or dithered track's do:
    // each flicker follows a long run of unchanged frames, which counts as rising, and must not read as an attack.
    CompoundCurve curve (48000, 2048);
    std::vector<float> spectrum (1025, 0.001f);
    spectrum[19] = 128.0f;
    curve.process (spectrum.data(), 341);

    for (int frame = 0; frame < 200; ++frame)
    {
        std::fill (spectrum.begin() + 400, spectrum.begin() + 680, frame % 23 == 0 ? 0.00102f : 0.001f);
        EXPECT_EQ (curve.process (spectrum.data(), 341), 0.0f) << frame;
    }
}

struct Stretched
{
    test::Signal left, right;
};

Stretched stretch (const test::Signal& left, const test::Signal& right, double ratio, size_t block = 2048)
{
    const auto& second = right.size() >= left.size() ? right : left;
    StretchEngine engine (rate, 2, ratio);
    Stretched out;
    std::vector<float> l (1 << 16), r (1 << 16);

    for (size_t start = 0; start < left.size(); start += block)
    {
        const auto count = std::min (block, left.size() - start);
        const float* input[] = { left.data() + start, second.data() + start };
        engine.feed (input, count);

        while (engine.availableFrames() > 0)
        {
            float* output[] = { l.data(), r.data() };
            const int got = engine.read (output, (int) l.size());
            out.left.insert (out.left.end(), l.begin(), l.begin() + got);
            out.right.insert (out.right.end(), r.begin(), r.begin() + got);
        }
    }

    return out;
}

double zeroCrossingFrequency (const test::Signal& signal)
{
    double first = -1.0, last = 0.0;
    int crossings = 0;

    for (size_t i = 1; i < signal.size(); ++i)
        if (signal[i - 1] < 0.0f && signal[i] >= 0.0f)
        {
            const double at = double (i - 1) + double (signal[i - 1]) / double (signal[i - 1] - signal[i]);
            if (first < 0.0)
                first = at;
            else
                ++crossings;
            last = at;
        }

    return double (crossings) * double (rate) / (last - first);
}

TEST (StretchEngine, SizesItsFramesForTheRate)
{
    struct Case
    {
        double ratio;
        size_t fftSize, inputHop, outputBufferSize;
    };

    for (const auto& c : { Case { 2.0, 2048, 128, 131072 }, Case { 2.0 / 3.0, 2048, 341, 65536 },
                           Case { 1.0, 2048, 512, 65536 }, Case { 0.0, 2048, 512, 65536 } })
    {
        StretchEngine engine (rate, 2, c.ratio);
        EXPECT_EQ (engine.getFftSize(), c.fftSize) << c.ratio;
        EXPECT_EQ (engine.getInputHop(), c.inputHop) << c.ratio;
        EXPECT_EQ (engine.getOutputBufferSize(), c.outputBufferSize) << c.ratio;
    }

    EXPECT_EQ (StretchEngine (96000, 1, 2.0).getFftSize(), 4096u);
    EXPECT_EQ (StretchEngine (rate, 1, 0.0).getTimeRatio(), 1.0);
}

TEST (StretchEngine, GivesNothingBeforeAWholeFrame)
{
    StretchEngine engine (rate, 2, 2.0);
    const auto tone = test::sine (440.0, 0.5f, 2047, double (rate));
    const float* input[] = { tone.data(), tone.data() };

    engine.feed (input, tone.size());
    EXPECT_EQ (engine.availableFrames(), 0);

    engine.feed (input, 1);
    EXPECT_GT (engine.availableFrames(), 0);
}

TEST (StretchEngine, FeedsAndReadsWithoutAllocating)
{
    // The worker feeds it blocks of 2048 frames; its output buffer, read as it fills, never needs to grow. The clicks
    // take the frames that are cut off before an attack.
    auto tone = test::sine (440.0, 0.5f, 2048 * 40, double (rate));
    for (size_t at = rate / 8; at < tone.size(); at += rate / 4)
        tone[at] = 0.9f;
    std::vector<float> left (1 << 16), right (1 << 16);

    for (const double ratio : { 2.0, 1.0 / 1.5, 5.0 })
    {
        StretchEngine engine (rate, 2, ratio);
        const auto allocations = test::countAllocations (
            [&]
            {
                for (size_t start = 0; start < tone.size(); start += 2048)
                {
                    const float* input[] = { tone.data() + start, tone.data() + start };
                    engine.feed (input, 2048);
                    float* output[] = { left.data(), right.data() };
                    engine.read (output, (int) left.size());
                }
            });
        EXPECT_EQ (allocations, 0) << ratio;
    }
}

// The rates the player offers, as playback speeds.
constexpr double offeredRates[] { 0.2, 0.25, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.1, 1.25, 1.5, 1.75, 2.0 };

TEST (StretchEngine, KeepsThePitchAndStretchesTheDurationAtEveryRate)
{
    // A bare synthetic tone: its far bins hold nothing but the transform's rounding noise.
    const int length = int (rate) * 6;
    const auto tone = test::sine (440.0, 0.5f, length, double (rate));
    const auto twice = test::sine (440.0, 0.5f, length * 2, double (rate));

    for (const double playbackRate : offeredRates)
    {
        const double ratio = 1.0 / playbackRate;
        const auto out = stretch (tone, tone, ratio);

        const auto settled = test::Signal (out.left.begin() + (long) out.left.size() / 4, out.left.end());
        const double cents = 1200.0 * std::log2 (zeroCrossingFrequency (settled) / 440.0);
        EXPECT_LT (std::abs (cents), 2.0) << playbackRate;
        EXPECT_TRUE (test::allFinite (out.left)) << playbackRate;
        EXPECT_NEAR (test::rmsDb (settled), test::rmsDb (tone), 1.0) << playbackRate;

        // The engine holds a steady amount of input back, so the difference of two lengths gives the ratio.
        const auto longer = stretch (twice, twice, ratio);
        const double measured = double (longer.left.size() - out.left.size()) / double (length);
        EXPECT_NEAR (measured / ratio, 1.0, 0.002) << playbackRate;
    }
}

TEST (StretchEngine, KeepsClicksSharpSpacedByTheRatioAndWhereThePlayHeadPutsThem)
{
    // Clicks over a faint noise floor, and over a tone, whose phase decides on which frame a click is found.
    constexpr int spacing = int (rate) / 2, clicks = 12;
    auto quiet = test::noise (0.00003f, spacing * clicks);
    auto toned = test::sine (440.0, 0.25f, spacing * clicks, double (rate));
    std::vector<size_t> clickAt;
    for (int click = 0; click < clicks; ++click)
        clickAt.push_back (size_t (click * spacing + spacing / 2 + click * 37));
    for (const auto at : clickAt)
        quiet[at] += 0.8f, toned[at] = 0.7f;

    for (const auto* train : { &quiet, &toned })
        for (const double playbackRate : offeredRates)
        {
            const double ratio = 1.0 / playbackRate;
            const auto out = stretch (*train, *train, ratio).left;
            // The play head puts input sample p where the frame centred on it is centred in the output.
            const double half = double (StretchEngine (rate, 2, ratio).getFftSize() / 2);
            const auto outSpacing = int (std::lrint (spacing * ratio));
            std::vector<size_t> peaks;

            for (size_t k = 1; k < clickAt.size(); ++k)
            {
                const double expected = (double (clickAt[k]) - half) * ratio + half;
                const auto from = size_t (expected) - size_t (outSpacing / 2);
                if (from + size_t (outSpacing) > out.size())
                    break;

                size_t at = from;
                float largest = 0.0f;
                for (size_t i = from; i < from + size_t (outSpacing); ++i)
                    if (const float d = std::abs (out[i] - 2.0f * out[i - 1] + out[i - 2]); d > largest)
                        largest = d, at = i - 1;
                peaks.push_back (at);
                // Measured: within 1.6 ms at every rate.
                EXPECT_NEAR (double (at), expected, 0.005 * rate) << playbackRate << " click " << k;
            }

            ASSERT_GE (peaks.size(), 8u) << playbackRate;

            for (size_t k = 0; k < peaks.size(); ++k)
            {
                // Nearly all of a click's energy stays within 2 ms of its peak; a smeared one spreads over a
                // frame, and one wrapped around a stretched frame comes back as an echo a frame later.
                const auto energy = [&] (int halfWidth)
                {
                    double sum = 0.0;
                    for (int i = -halfWidth; i <= halfWidth; ++i)
                    {
                        const auto j = peaks[k] + (size_t) i;
                        const double d = double (out[j]) - 2.0 * out[j - 1] + out[j - 2];
                        sum += d * d;
                    }
                    return sum;
                };
                EXPECT_GT (energy (int (rate) / 500) / energy (int (rate) / 15), 0.9) << playbackRate << " click " << k;

                // Within 0.2 %, or 1 ms where the noise floor lets an onset be found just before a click, whose
                // time is not yet paid back when the click comes.
                if (k > 0)
                {
                    const double expected = double (clickAt[k + 1] - clickAt[k]) * ratio;
                    EXPECT_NEAR (double (peaks[k] - peaks[k - 1]), expected, std::max (expected * 0.002, 0.001 * rate))
                        << playbackRate;
                }
            }
        }
}

TEST (StretchEngine, HoldsATonesLevelUpToAndAfterEveryAttack)
{
    // A steady tone with a click every half second. Where a phase reset at an attack overlapped stretched frames
    // of other phases, the tone dipped by up to 14 dB in the 10 to 40 ms before the click; and where the frames'
    // spacing changed the output was normalised by a weight unlike the frames' own, ±2 dB on either side. 400 Hz
    // puts two whole periods into each 5 ms window, so a window's level is the tone's envelope and nothing else.
    constexpr int spacing = int (rate) / 2, clicks = 8;
    constexpr float amplitude = 0.25f;
    auto train = test::sine (400.0, amplitude, spacing * clicks, double (rate));
    for (int click = 0; click < clicks; ++click)
        train[(size_t) (click * spacing + spacing / 2)] = 0.7f;

    const double toneDb = test::toDb (amplitude / std::sqrt (2.0));
    constexpr size_t window = rate / 200, clear = rate / 200;

    for (const double playbackRate : offeredRates)
    {
        const auto out = stretch (train, train, 1.0 / playbackRate).left;
        const auto outSpacing = size_t (std::lrint (spacing / playbackRate));

        // Each attack, found through a second difference that leaves little of the tone.
        std::vector<size_t> attacks;
        for (size_t start = outSpacing / 2; start + outSpacing <= out.size(); start += outSpacing)
        {
            size_t at = start;
            float largest = 0.0f;
            for (size_t i = start; i < start + outSpacing; ++i)
                if (const float d = std::abs (out[i] - 2.0f * out[i - 1] + out[i - 2]); d > largest)
                    largest = d, at = i;
            attacks.push_back (at);
        }
        ASSERT_GE (attacks.size(), 6u) << playbackRate;

        // Every window from the first attack to the last, except those within 5 ms of one.
        double lowest = 0.0, highest = 0.0;
        for (size_t from = attacks.front(); from + window < attacks.back(); from += window / 4)
        {
            const bool nearAttack =
                std::any_of (attacks.begin(), attacks.end(),
                             [&] (size_t at) { return from < at + clear && at < from + window + clear; });
            if (nearAttack)
                continue;

            const double db = test::rmsDb (test::Samples (out).subspan (from, window)) - toneDb;
            lowest = std::min (lowest, db);
            highest = std::max (highest, db);
        }

        // Measured: within 0.08 dB at every rate.
        EXPECT_GT (lowest, -0.5) << playbackRate;
        EXPECT_LT (highest, 0.5) << playbackRate;
    }
}

} // namespace
} // namespace tmstr
