#include "models/AmpToneStackModel.h"
#include "support/Analysis.h"

#include <gtest/gtest.h>

namespace vyr
{
namespace
{

using namespace test;

constexpr double rate = 48000.0;

Signal filter (AmpToneStackModel stack, Signal signal)
{
    for (auto& sample : signal)
        sample = static_cast<float> (stack.processSample (sample));

    return signal;
}

TEST (AmpToneStack, HasTheResponseOfItsCircuit)
{
    // knobs, Hz, dB
    constexpr std::tuple<double, double, double> cases[] { { 0.5, 100, -3.78 },   { 0.5, 1000, -11.57 },
                                                           { 0.5, 10000, -4.52 }, { 1.0, 100, -2.85 },
                                                           { 1.0, 1000, -7.08 },  { 1.0, 10000, -0.17 } };

    for (const auto& [position, frequency, expectedDb] : cases)
    {
        AmpToneStackModel stack (4, rate);
        stack.setKnobs ({ position, position, position });
        const auto output = filter (stack, sine (frequency, 1.0f, 48000, rate));
        EXPECT_NEAR (levelAtDb (skip (output, 24000), frequency, rate), expectedDb, 0.01) << frequency;
    }
}

TEST (AmpToneStack, PassesOrMutesWithoutACircuitAndLimitsItsRate)
{
    const auto input = noise (1.0f, 500);
    EXPECT_EQ (filter ({ 0, rate }, input), input);
    EXPECT_EQ (filter ({ 26, rate }, input), silence (500));
    EXPECT_EQ (filter ({ 25, 384000.0 }, input), filter ({ 25, 192000.0 }, input));
    EXPECT_TRUE (allFinite (filter ({ 1, std::nan ("") }, input)));
}

} // namespace
} // namespace vyr
