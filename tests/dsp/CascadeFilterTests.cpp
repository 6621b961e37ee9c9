#include "dsp/CascadeFilter.h"

#include "support/Analysis.h"

#include <gtest/gtest.h>

namespace cmn
{
namespace
{
using Type = CascadeFilter::Type;

test::Signal run (CascadeFilter& filter, test::Signal signal)
{
    filter.processBlock (signal.data(), int (signal.size()));
    return signal;
}

double measureGainDb (CascadeFilter filter, double frequency)
{
    return test::levelAtDb (test::skip (run (filter, test::sine (frequency, 1.0f, 44100)), 22050), frequency);
}

TEST (CascadeFilter, HasTheTextbookGainAtItsOwnFrequency)
{
    constexpr struct
    {
        Type type;
        float frequency, q;
        int order;
        double expectedDb;
    } cases[] {
        { Type::onePoleLowPass, 200.0f, 1.0f, 0, -3.01 },
        { Type::onePoleHighPass, 200.0f, 1.0f, 1, -6.02 },
        { Type::onePoleLowPass, 200.0f, 1.0f, 7, -18.06 }, // six sections at most
        { static_cast<Type> (11), 200.0f, 1.0f, 0, -3.01 },
        { Type::lowPass, 1000.0f, 8.0f, 2, 18.06 },  // the sections share the resonance
        { Type::lowPass, 1000.0f, 0.5f, 2, -18.06 }, // but not a Q below 1
        { Type::highPass, 20.0f, 2.0f, 0, 6.02 },
        { Type::bandPass, 1000.0f, 3.0f, 0, 6.02 },
        { Type::peak, 1000.0f, 3.0f, 0, 0.0 },
    };

    for (const auto& [type, frequency, q, order, expectedDb] : cases)
        EXPECT_NEAR (measureGainDb ({ 44100.0f, type, frequency, q, order }, frequency), expectedDb, 0.02)
            << "type " << int (type) << ", order " << order;
}

TEST (CascadeFilter, StopsWhatLiesOutsideItsBand)
{
    const auto gainDb = [] (Type type, float frequency, double at) {
        return measureGainDb ({ 44100.0f, type, frequency }, at);
    };

    EXPECT_NEAR (gainDb (Type::onePoleLowPass, 100.0f, 1000.0), -20.0, 0.1);
    EXPECT_NEAR (gainDb (Type::onePoleHighPass, 1000.0f, 100.0), -20.0, 0.1);
    EXPECT_NEAR (gainDb (Type::lowPass, 100.0f, 1000.0), -40.0, 0.1);
    EXPECT_NEAR (gainDb (Type::highPass, 1000.0f, 100.0), -40.0, 0.1);
    EXPECT_LT (gainDb (Type::notch, 1000.0f, 1000.0), -100.0);

    EXPECT_NEAR (gainDb (Type::lowPass, 21600.0f, 21000.0), 0.0, 0.001) << "above the limit";
    EXPECT_LT (gainDb (Type::highPass, 21600.0f, 21900.0), -200.0) << "above the limit";
}

TEST (CascadeFilter, FadesOverOneBlockOnlyAfterAJump)
{
    constexpr struct
    {
        float from, to;
        bool fades;
    } cases[] {
        { 100.0f, 300.0f, false }, { 100.0f, 301.0f, true }, { 100.0f, 33.2f, true }, { 21500.0f, 21600.0f, true }
    };

    const auto input = test::noise (1.0f, 100);

    for (const auto& [from, to, fades] : cases)
    {
        CascadeFilter filter (44100.0f, Type::lowPass, from);
        run (filter, input);
        auto unchanged = filter, switched = filter;
        switched.setFrequency (to); // the first change is never faded
        filter.setFrequency (from);
        filter.setFrequency (to);

        auto expected = run (switched, input);
        const auto old = run (unchanged, input);

        for (size_t i = 0; fades && i < expected.size(); ++i)
            expected[i] = old[i] + (expected[i] - old[i]) * float (i) / 100.0f;

        EXPECT_LT (test::largestDifference (run (filter, input), expected), 1.0e-6) << from << " to " << to;
        EXPECT_EQ (run (filter, input), run (switched, input));
    }
}
} // namespace
} // namespace cmn
