#include "support/Analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace test
{
namespace
{
Signal mix (Signal a, const Signal& b)
{
    std::ranges::transform (a, b, a.begin(), std::plus());
    return a;
}

TEST (Measurements, TellAToneItsHarmonicAndAStrayPartialApart)
{
    constexpr auto length = 16384;
    const auto signal =
        mix (mix (sine (997.0, 1.0f, length), sine (2991.0, 0.01f, length)), sine (1500.0, 0.0001f, length));

    EXPECT_NEAR (rmsDb (signal), -3.01, 0.01);
    EXPECT_NEAR (peakDb (signal), 0.0, 0.1);
    EXPECT_NEAR (levelAtDb (signal, 1500.0), -80.0, 0.01);
    EXPECT_NEAR (thdDb (signal, 997.0), -40.0, 0.01);
    EXPECT_NEAR (residualDb (signal, 997.0), -40.0, 0.05);
    EXPECT_NEAR (nonHarmonicDb (signal, 997.0, 10000.0), -80.0, 0.1);
    EXPECT_NEAR (offHarmonicDb (signal, 997.0), -80.0, 0.1);
    EXPECT_NEAR (offToneDb (signal, 997.0, 100.0), -40.0, 0.05);
    EXPECT_NEAR (offToneDb (signal, 2991.0, 100.0), 0.0, 0.01);
    EXPECT_NEAR (spectrumDb (sine (defaultRate / 64.0, 0.1f, 1500)).at (16), -20.0, 0.01);
}

TEST (Measurements, DoNotHideANaN)
{
    auto signal = noise (0.5f, 64);
    signal[10] = NAN;

    EXPECT_FALSE (allFinite (signal));

    for (const auto figure :
         { rmsDb (signal), peakDb (signal), largestStep (signal), largestDifference (signal, signal) })
        EXPECT_TRUE (std::isnan (figure));
}

TEST (TestSignals, ReachTheirAmplitudeAndStringsDecay)
{
    for (const auto& signal :
         { noise (0.5f, 44100), sweep (20.0, 20000.0, 0.5f, 44100), pluck (110.0, 0.5f, 44100), strum (0.5f, 44100) })
        EXPECT_NEAR (peakDb (signal), -6.02, 0.01);

    const auto string = pluck (110.0, 0.5f, 44100);
    EXPECT_GT (levelAtDb (string, 220.0), levelAtDb (string, 110.0));
    EXPECT_LT (rmsDb (skip (string, 40000)), rmsDb (string) - 6.0);
}

TEST (TestSignals, RandomBlocksCoverTheSignalAndBothExtremes)
{
    const auto lengths = randomBlockLengths (10000, 256);

    EXPECT_EQ (std::reduce (lengths.begin(), lengths.end()), 10000);
    EXPECT_EQ (std::ranges::min (lengths), 1);
    EXPECT_EQ (std::ranges::max (lengths), 256);
}
} // namespace
} // namespace test
