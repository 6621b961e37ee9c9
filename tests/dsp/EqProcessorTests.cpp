#include "dsp/EqProcessor.h"

#include "support/Analysis.h"

#include <gtest/gtest.h>

namespace cmn
{
namespace
{
using Type = EQBand::Type;

test::Signal run (EqProcessor& eq, test::Signal signal)
{
    return test::processInRandomBlocks (std::move (signal), 256,
                                        [&] (float* block, int count) { eq.process (block, block, count); });
}

double measureGainDb (EqProcessor& eq, double frequency, double rate = test::defaultRate)
{
    return test::levelAtDb (test::skip (run (eq, test::sine (frequency, 1.0f, 20000, rate)), 4000), frequency, rate);
}

TEST (EqProcessor, EveryTypeSoundsAsItsCurveIsDrawn)
{
    struct Case
    {
        Type type;
        double frequency, expectedDb;
    };

    // All at 1 kHz with +12 dB, which only the shelves and the peak heed.
    constexpr Case cases[] {
        { Type::lowPass, 1000.0, -3.01 },       { Type::lowPass, 100.0, 0.0 },    { Type::highPass, 100.0, -40.03 },
        { Type::bandPass, 1000.0, 0.0 },        { Type::bandPass, 100.0, -17.0 }, { Type::notch, 500.0, -2.76 },
        { Type::allPass, 700.0, 0.0 },          { Type::lowShelf, 50.0, 12.0 },   { Type::lowShelf, 1000.0, 6.0 },
        { Type::highShelf, 15000.0, 12.0 },     { Type::peak, 1000.0, 12.0 },     { Type::peak, 20000.0, 0.0 },
        { static_cast<Type> (0), 1000.0, 0.0 },
    };

    for (const auto& [type, frequency, expectedDb] : cases)
    {
        SCOPED_TRACE (testing::Message() << "type " << int (type) << " at " << frequency);
        EqProcessor eq;
        eq.addBand (type, 1000.0f, 0.7071f, 12.0f);
        const auto band = EQBand::at (type, test::defaultRate, 1000.0, 0.7071, 12.0);

        EXPECT_NEAR (measureGainDb (eq, frequency), expectedDb, 0.05);
        EXPECT_NEAR (test::toDb (band.getMagnitude (frequency)), expectedDb, 0.05);
        EXPECT_NEAR (test::toDb (band.getMagnitudeWithGain (frequency)),
                     expectedDb + (type < Type::lowShelf ? 12.0 : 0.0), 0.05);
    }
}

TEST (EqProcessor, RunsItsBandsInSeriesAndRetunesThemForANewRate)
{
    EqProcessor eq;
    const auto input = test::noise (1.0f, 100);
    auto output = test::silence (100);
    eq.process (input.data(), output.data(), 100);
    EXPECT_EQ (output, input);

    eq.addBand (Type::peak, 2000.0f, 4.0f, 9.0f);
    eq.setSampleRate (96000.0);
    eq.addBand (Type::peak, 2000.0f, 4.0f, -3.0f);
    EXPECT_NEAR (measureGainDb (eq, 2000.0, 96000.0), 6.0, 0.01);
}

TEST (EqProcessor, StaysFiniteAtSettingsThatHaveNoDesign)
{
    const auto input = test::noise (1.0f, 20000);

    for (auto type = 1; type <= 8; ++type)
        for (const auto frequency : { -5.0f, 20.0f, 22050.0f, 30000.0f })
            for (const auto q : { -1.0f, 0.0f, 0.7f, 20.0f })
            {
                EqProcessor eq;
                eq.addBand (static_cast<Type> (type), frequency, q, -100.0f);
                EXPECT_LT (test::peakDb (run (eq, input)), 40.0)
                    << "type " << type << ", " << frequency << " Hz, Q " << q;
            }
}
} // namespace
} // namespace cmn
