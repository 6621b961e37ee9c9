#include "models/timefx/Lfo.h"
#include "support/EffectRig.h"

#include <gtest/gtest.h>

#include <complex>

namespace vyr
{
namespace
{

using namespace test;
using enum EffectTypeId;

TEST (Oscillator, TurnsAtItsFrequencyForMinutes)
{
    // The slowest and fastest speeds of the racks, a step far beyond them, and one more than a turn a sample.
    for (const auto frequency : { 0.05, 3.2, 10.0, 3000.0, 60000.0 })
    {
        constexpr auto numSamples = 3 * 60 * 44100;
        Lfo lfo (0.25);
        lfo.setFrequency (frequency, 44100.0);

        for (int i = 0; i < numSamples; ++i)
            lfo.advance();

        const auto phase = 0.25 + 2.0 * std::numbers::pi * std::fmod (frequency * numSamples / 44100.0, 1.0);
        EXPECT_NEAR (lfo.getSine(), std::sin (phase), 1.0e-8) << frequency;
        EXPECT_NEAR (lfo.getCosine(), std::cos (phase), 1.0e-8) << frequency;
    }
}

TEST (PhaseMachine, EachModelHasItsNumberOfNotches)
{
    for (const auto& [model, expected] : { std::pair { 0, 4 }, { 1, 2 }, { 2, 3 } })
    {
        const auto response =
            playThrough (phaserBlkOrg, { { "Model", model }, { "Depth", 0 }, { "Reso", 0 } }, impulse (8192, 4096));
        const auto levels = spectrumDb (response);
        const auto limit = std::ranges::max (levels) - 12.0;
        auto numNotches = 0;

        for (size_t bin = 1; bin < levels.size(); ++bin)
            numNotches += levels[bin] < limit && levels[bin - 1] >= limit;

        EXPECT_EQ (numNotches, expected) << model;
    }
}

/** A model's response at a standstill, in dB against the dry signal, from 20 Hz to 20 kHz in steps of 0.2 %: fine
    enough to fall into its notches, which a window would fill in. */
std::vector<double> measureStandingResponseDb (int model, int resonance)
{
    const auto response =
        playThrough (phaserBlkOrg, { { "Model", model }, { "Depth", 0 }, { "Reso", resonance } }, impulse (8192));
    std::vector<double> levels;

    for (auto frequency = 20.0; frequency < 20000.0; frequency *= 1.002)
    {
        const auto turn = std::polar (1.0, -2.0 * std::numbers::pi * frequency / defaultRate);
        std::complex<double> sum, phase { 1.0 };

        for (const auto sample : response)
        {
            sum += static_cast<double> (sample) * phase;
            phase *= turn;
        }

        levels.push_back (toDb (std::abs (sum)));
    }

    return levels;
}

TEST (PhaseMachine, ResonanceRaisesThePeaksAndKeepsTheNotchesDeep)
{
    for (const auto& [model, numNotches] : { std::pair { 0, 4 }, { 1, 2 }, { 2, 3 } })
    {
        std::map<int, double> highestPeaks;

        for (const auto resonance : { 0, 26, 50, 100 })
        {
            SCOPED_TRACE (testing::Message() << "Model " << model << ", Reso " << resonance);
            const auto levels = measureStandingResponseDb (model, resonance);
            std::vector<double> notches;

            for (size_t i = 1; i + 1 < levels.size(); ++i)
                if (levels[i] < -6.0 && levels[i] <= levels[i - 1] && levels[i] < levels[i + 1])
                    notches.push_back (levels[i]);

            EXPECT_EQ (notches.size(), numNotches);
            EXPECT_LT (std::ranges::max (notches), -20.0);
            highestPeaks[resonance] = std::ranges::max (levels);
        }

        EXPECT_GT (highestPeaks[50], highestPeaks[0] + 2.0) << model;
        EXPECT_GT (highestPeaks[100], highestPeaks[50] + 3.0) << model;
    }
}

TEST (PhaseMachine, KeepsTheSidesApartAndAMonoSourceMono)
{
    const auto apart =
        EffectRig (phaserBlkOrg).play ({ noise (0.3f, seconds (1.0), 1), noise (0.3f, seconds (1.0), 2) });
    EXPECT_NEAR (correlation (apart.left, apart.right), 0.0, 0.1);

    const auto mono = EffectRig (phaserBlkOrg).play (noise (0.3f, seconds (1.0)));
    EXPECT_EQ (mono.left, mono.right);
}

TEST (PhaseMachine, SweepsAtItsSpeed)
{
    // The note repeats every quarter of a second, a sweep of 2 Hz only every half.
    const auto output = playThrough (phaserBlkOrg, { { "Speed", 19 } }, sine (800, 0.1f, seconds (1.5)));
    const auto getPart = [&] (double start) { return skip (output, seconds (start)).first (seconds (0.25)); };

    EXPECT_LT (largestDifference (getPart (0.5), getPart (1.0)), 1.0e-3);
    EXPECT_GT (largestDifference (getPart (0.5), getPart (0.75)), 0.05);
}

/** How far a steady note is out of tune, in cents, over each 20 ms. */
Signal trackDetuning (Samples samples, double frequency)
{
    std::vector<double> crossings;

    for (size_t i = 1; i < samples.size(); ++i)
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f)
            crossings.push_back (static_cast<double> (i) - samples[i] / (samples[i] - samples[i - 1]));

    const auto numCycles = static_cast<size_t> (0.02 * frequency);
    Signal cents;

    for (size_t i = numCycles; i < crossings.size(); i += numCycles)
    {
        const auto ratio =
            static_cast<double> (numCycles) * defaultRate / frequency / (crossings[i] - crossings[i - numCycles]);
        cents.push_back (static_cast<float> (1200.0 * std::log2 (ratio)));
    }

    return cents;
}

StereoSignal getChorusDetuning (int mode)
{
    constexpr auto frequency = 1000.0;
    const auto output = EffectRig (biChorus, { { "Mode", mode }, { "Speed A", 19 }, { "Speed B", 49 }, { "Mix", 100 } })
                            .play (sine (frequency, 0.1f, seconds (2.1)));

    StereoSignal cents { trackDetuning (skip (output.left, seconds (1.0)), frequency),
                         trackDetuning (skip (output.right, seconds (1.0)), frequency) };
    cents.left.resize (50);
    cents.right.resize (50);
    return cents;
}

TEST (DualChorus, ModesRouteAndLockTheVoices)
{
    const auto serial = getChorusDetuning (0), parallel = getChorusDetuning (1);
    const auto same = getChorusDetuning (2), opposite = getChorusDetuning (3);

    EXPECT_LT (correlation (serial.left, serial.right), 0.5) << "the sides swing apart";
    EXPECT_NEAR (correlation (parallel.left, parallel.right), 0.0, 0.1);
    EXPECT_GT (correlation (same.left, same.right), 0.95);
    EXPECT_LT (correlation (opposite.left, opposite.right), -0.95);

    // The default depth detunes by 12 cents, at 2 Hz as at 5 Hz.
    EXPECT_NEAR (std::ranges::max (parallel.left), 12.0, 2.0);
    EXPECT_NEAR (std::ranges::max (parallel.right), 12.0, 2.0);
}

TEST (DualChorus, EveryModeIsAsWide)
{
    const auto getCorrelation = [] (int mode)
    {
        const auto output = EffectRig (biChorus, { { "Mode", mode } }).play (strum (0.25f, seconds (2.0)));
        return correlation (output.left, output.right);
    };

    const auto parallel = getCorrelation (1);
    EXPECT_LT (parallel, 0.9);

    for (const auto mode : { 0, 2, 3 })
        EXPECT_NEAR (getCorrelation (mode), parallel, 0.15) << mode;
}

} // namespace
} // namespace vyr
