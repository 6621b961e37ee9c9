#include "models/VyrEffectDsp.h"
#include "support/Analysis.h"

#include <gmock/gmock.h>

#include <bit>
#include <complex>

namespace vyr
{
namespace
{

using testing::ElementsAre;
using testing::Pair;

struct RecordingModel final : VyrEffectDsp
{
    explicit RecordingModel (double rate = test::defaultRate) : VyrEffectDsp (rate)
    {
        static constexpr ParamDefRow parameters[] { { "Drive", 0, 100, 50 }, { "Trim", -18, 18, 0, 0.1f } };
        const float ownData[] { 3.0f, 4.0f };

        initStateBlock (sharedStateSize + 3 * sizeof (float), { ownData, sizeof (ownData) });
        setParameterTable (parameters);
    }

    EffectTypeId getTypeId() const override { return EffectTypeId::none; }
    void process (const juce::MidiBuffer&, const float* const*, float* const*, int) override {}

    void setParameter (int index, float value) override
    {
        EXPECT_TRUE (internalChange);
        received.emplace_back (index, value);
    }

    using VyrEffectDsp::decayCoefficient, VyrEffectDsp::internalChange, VyrEffectDsp::modelData;
    std::vector<std::pair<int, float>> received;
};

double gainDbAt (const BiquadCoeffs& c, double frequency)
{
    const auto z = std::polar (1.0, -juce::MathConstants<double>::twoPi * frequency / test::defaultRate);
    const auto polynomial = [z] (double c0, double c1, double c2) { return c0 + (c1 + c2 * z) * z; };
    return test::toDb (std::abs (polynomial (c.b0, c.b1, c.b2) / polynomial (1.0, -c.a1, -c.a2)));
}

TEST (EffectDsp, AppliesDefaultsInRowOrderAndIgnoresRowsItDoesNotHave)
{
    RecordingModel model;

    for (const auto index : { -1, 2, 1024 })
    {
        model.setCurrentStep (index, 5);
        model.setParameterData (index, std::make_shared<VyrNamedMemBlock> ("x", juce::MemoryBlock()));
        EXPECT_EQ (model.getCurrentStep (index), 0);
        EXPECT_EQ (model.getParameterMax (index), 0.0f);
        EXPECT_EQ (model.getParameterData (index), nullptr);
    }

    EXPECT_THAT (model.received, ElementsAre (Pair (0, 50.0f), Pair (1, 0.0f)));
    EXPECT_FALSE (model.internalChange);
}

TEST (EffectDsp, ConvertsBetweenStepsAndValues)
{
    RecordingModel model;
    ASSERT_EQ (model.getNumSteps (1), 360);

    for (int step = 0; step <= 360; ++step)
    {
        model.setCurrentStep (1, step);
        ASSERT_NEAR (model.received.back().second, -18.0 + step / 10.0, 1.0e-5);
        ASSERT_EQ (model.getCurrentStep (1), step);
    }

    for (const auto& [value, step] : { std::pair { 12.5f, 12 }, { 37.5f, 38 }, { -4.0f, 0 }, { 250.0f, 100 } })
    {
        model.setParameterValue (0, value, false);
        EXPECT_EQ (model.getParameterValue (0), value);
        EXPECT_EQ (model.getCurrentStep (0), step);
    }

    model.setParameterValue (1, 0.75f, true);
    EXPECT_EQ (model.received.back().second, 9.0f);
}

TEST (EffectDsp, PutsItsOwnDataBehindTheSharedTables)
{
    const RecordingModel model (48000.0);
    const auto* const runtime = model.modelData.data() - 81;
    const auto* const constants = runtime - 48;

    EXPECT_THAT (model.modelData, ElementsAre (3.0f, 4.0f, 0.0f));
    EXPECT_NEAR (model.decayCoefficient, 0.996409, 1.0e-6);
    EXPECT_EQ (runtime[0], model.decayCoefficient);
    EXPECT_EQ (std::bit_cast<int> (runtime[18]), 256);
    EXPECT_EQ (constants[7], 1.0f);
    EXPECT_EQ (reinterpret_cast<std::uintptr_t> (constants) % 16, 0u);
}

TEST (EffectDsp, DesignsFiltersWithTheirNominalGains)
{
    constexpr double nyquist = test::defaultRate / 2;
    const RecordingModel model;

    const auto expectGains = [] (const BiquadCoeffs& c, std::initializer_list<std::pair<double, double>> points)
    {
        for (const auto& [frequency, decibels] : points)
            EXPECT_NEAR (gainDbAt (c, frequency), decibels, 0.1) << frequency << " Hz";
    };

    for (const auto gain : { -30.0f, 30.0f })
    {
        SCOPED_TRACE (gain);

        // A wide first-order shelf is 3 dB from its plateau at either end of the transition.
        const auto knee = std::copysign (3.0, gain);
        expectGains (model.calcPeakCoeffs (900, gain, 2), { { 0, 0 }, { 900, gain }, { nyquist, 0 } });
        expectGains (model.calcHighShelfLowCorner (200, gain), { { 0, 0 }, { 200, knee }, { nyquist, gain } });
        expectGains (model.calcHighShelfHighCorner (11025, gain),
                     { { 0, 0 }, { 11025, gain - knee }, { nyquist, gain } });
        expectGains (model.calcLowShelf (200, gain), { { 0, gain }, { 200, gain - knee }, { nyquist, 0 } });
    }

    EXPECT_NEAR (gainDbAt (model.calcPeakCoeffs (900, -9, 2), 700), -gainDbAt (model.calcPeakCoeffs (900, 9, 2), 700),
                 0.01);
    EXPECT_EQ (model.calcPeakCoeffs (900, 0, 2), BiquadCoeffs {});

    expectGains (model.calcOnePoleLowPass (200), { { 0, 0 }, { 200, -3 } });
    expectGains (model.calcOnePoleHighPass (200), { { 20, -20 }, { 200, -3 }, { nyquist, 0 } });
    expectGains (model.calcBandPassCoeffs (900, 4), { { 0, test::silenceDb }, { 900, -6 } });
}

TEST (NamedMemBlock, IsIdentifiedByItsTrimmedNameAndItsSize)
{
    EXPECT_EQ (VyrNamedMemBlock (" a ", juce::MemoryBlock (12, true)).getHash(), ('a' * 31 + '1') * 31 + '2');
    EXPECT_EQ (VyrNamedMemBlock (" ", {}).getName(), "Untitled");
}

} // namespace
} // namespace vyr
