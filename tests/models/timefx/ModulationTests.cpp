#include "support/EffectRig.h"

#include <gtest/gtest.h>

namespace vyr
{
namespace
{

using namespace test;
using enum EffectTypeId;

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

    EXPECT_EQ (serial.left, serial.right);
    EXPECT_NEAR (correlation (parallel.left, parallel.right), 0.0, 0.1);
    EXPECT_GT (correlation (same.left, same.right), 0.95);
    EXPECT_LT (correlation (opposite.left, opposite.right), -0.95);

    // The default depth detunes by 12 cents, at 2 Hz as at 5 Hz.
    EXPECT_NEAR (std::ranges::max (parallel.left), 12.0, 2.0);
    EXPECT_NEAR (std::ranges::max (parallel.right), 12.0, 2.0);
}

} // namespace
} // namespace vyr
