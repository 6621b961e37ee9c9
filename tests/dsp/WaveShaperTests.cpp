#include "dsp/WaveShaper.h"

#include "support/Analysis.h"

#include <gtest/gtest.h>

namespace cmn
{
namespace
{
using Oversampling = WaveShaper::Oversampling;
using test::Signal;

constexpr auto noCurve = static_cast<ShaperCurve> (numShaperCurves);

Signal shape (Oversampling oversampling, ShaperCurve curve, juce::SmoothedValue<float> drive, Signal signal,
              int longestBlock = 300)
{
    WaveShaper shaper (44100.0f, oversampling);
    return test::processInRandomBlocks (std::move (signal), longestBlock,
                                        [&] (float* block, int count) { shaper.process (block, count, curve, drive); });
}

juce::SmoothedValue<float> makeRamp (int steps)
{
    juce::SmoothedValue<float> drive;
    drive.reset (steps);
    drive.setTargetValue (1.0f);
    return drive;
}

// clang-format off
/** Worked out from the curves' formulas in double precision, for the run of samples in the test below. */
const Signal curveValues[numShaperCurves] {
    {  0.9016f, -0.4032f,  0.3403f,  0.9741f, -0.6238f, -0.9848f },
    {  0.2017f, -0.5627f,  0.4793f,  0.5557f, -0.9069f,  0.7541f },
    {  2.6900f, -1.1991f,  0.6178f,  0.0000f, -1.1373f,  0.0000f },
    {  0.9003f, -0.4006f,  0.3395f, -0.9980f, -0.7449f,  0.6901f },
    {  0.9000f, -0.4050f,  0.0000f,  0.7200f, -0.3600f, -1.0800f },
    {  0.9017f, -0.4007f,  0.3464f, -1.5073f, -0.8404f,  0.7617f },
    {  1.0000f, -0.4532f,  0.3681f,  1.0000f, -0.8834f, -1.0000f },
    {  1.7654f, -0.8000f,  0.1000f,  0.2717f, -0.2400f, -1.6000f },
    {  1.8000f, -0.8000f,  0.1000f,  1.4000f, -0.2400f, -0.2717f },
    {  0.8865f, -0.3865f,  0.0000f,  0.5262f,  0.0000f, -0.6262f },
    {  0.4831f, -0.2147f,  0.0642f, -0.1006f, -0.1542f, -0.0279f },
    {  1.7096f, -0.8157f,  0.5091f,  0.0000f, -1.6899f,  0.0000f },
    {  1.4664f, -0.7532f,  0.2262f, -1.0000f, -1.5174f, -2.0000f },
    {  0.9000f, -0.4000f,  0.1549f,  0.9785f, -0.3583f, -0.9902f },
    {  0.7064f, -0.6649f,  0.6921f,  0.8443f, -0.7082f, -0.8573f },
    {  0.7064f, -0.6139f,  0.6921f,  0.8443f, -0.6139f, -0.6139f },
    {  1.0000f,  0.6700f,  0.5900f,  1.0000f,  1.0000f,  1.0000f },
    {  1.1892f, -1.0841f,  0.5319f,  0.9869f, -0.9599f, -0.3668f },
    {  0.9886f, -0.7439f,  0.3681f,  0.0188f, -0.7863f, -0.0003f },
    {  0.4974f, -0.9539f,  1.2939f,  1.5039f, -1.7023f, -1.8768f },
    {  0.3902f, -0.2601f,  0.7424f,  2.7779f, -1.1501f, -2.9697f },
    {  3.5555f, -1.1294f,  0.0953f,  3.9787f, -0.3285f, -4.8056f },
    {  1.0313f, -0.6279f,  0.1720f,  1.2519f, -0.4128f, -2.7521f },
    {  0.4970f, -0.9968f,  0.9880f,  1.0421f, -1.0266f, -1.0463f },
    {  0.4306f, -0.4000f,  0.0500f,  0.7000f, -0.1200f, -0.8000f },
    {  0.8035f, -0.9809f,  0.1284f,  0.7912f, -0.3813f, -1.0000f },
    {  0.8826f, -1.0000f,  0.1778f,  0.8647f, -0.5485f, -1.0000f },
    { -0.3478f,  0.1332f, -0.2815f, -0.9332f,  0.5413f,  0.9116f },
    { -0.8792f,  0.8573f, -0.7798f, -0.9438f,  1.0491f,  1.0500f },
    {  0.9998f, -0.9797f,  0.7790f,  1.0000f, -0.9733f, -1.0000f },
};
// clang-format on

TEST (ShaperCurves, FollowTheirFormulas)
{
    for (auto curve = 0; curve < numShaperCurves; ++curve)
    {
        ShaperState state (100.0f); // slow, so that a few samples move the envelopes
        Signal samples { 0.9f, -0.4f, 0.05f, 0.7f, -0.12f, -0.8f };
        applyShaperCurve (static_cast<ShaperCurve> (curve), 0.15f, std::span (samples).first (2), state);
        applyShaperCurve (static_cast<ShaperCurve> (curve), 0.6f, std::span (samples).subspan (2), state);

        EXPECT_LT (test::largestDifference (samples, curveValues[curve]), 1.0e-4)
            << "curve " << curve << ": " << testing::PrintToString (samples);
    }
}

TEST (WaveShaper, EveryCurveIsFiniteSilentOnSilenceAndTheSameForAnyBlockLengths)
{
    const auto loud = test::sweep (50.0, 5000.0, 8.0f, 2000);

    for (auto number = 0; number < numShaperCurves; ++number)
    {
        SCOPED_TRACE (testing::Message() << "curve " << number);
        const auto curve = static_cast<ShaperCurve> (number);

        for (const auto& drive : { juce::SmoothedValue (0.0f), juce::SmoothedValue (1.0f), makeRamp (3000) })
        {
            const auto output = shape (Oversampling::twice, curve, drive, loud);
            EXPECT_TRUE (test::allFinite (output));
            EXPECT_EQ (output, shape (Oversampling::twice, curve, drive, loud, 1));
            EXPECT_LT (test::peakDb (shape (Oversampling::twice, curve, drive, test::silence (500))), -100.0);
        }
    }
}

TEST (WaveShaper, OversamplingIsCleanInItselfAndKeepsAliasesDown)
{
    const auto input = test::sine (1245.0, 0.5f, 10000);
    auto aliasesSoFar = 0.0;

    for (const auto factor : { Oversampling::none, Oversampling::twice, Oversampling::fourTimes,
                               Oversampling::eightTimes, Oversampling::twelveTimes })
    {
        SCOPED_TRACE (testing::Message() << int (factor) << " times");
        const auto clean = shape (factor, noCurve, 0.0f, input);
        EXPECT_NEAR (test::levelAtDb (clean, 1245.0), -6.02, 0.05);
        EXPECT_LT (test::residualDb (test::skip (clean, 100), 1245.0), -90.0);

        const auto aliases = test::nonHarmonicDb (shape (factor, ShaperCurve::hardClip, 0.3f, input), 1245.0, 10000.0);
        EXPECT_LT (aliases, aliasesSoFar - 1.0);
        aliasesSoFar = aliases;
    }
}

TEST (WaveShaper, AdvancesTheDriveOncePerOversampledSampleUnlessTheCurveIgnoresIt)
{
    WaveShaper shaper (44100.0f, Oversampling::fourTimes);
    auto drive = makeRamp (1000);
    auto samples = test::silence (50);

    shaper.process (samples.data(), 50, ShaperCurve::drivenLimiter, drive, false);
    shaper.process (samples.data(), 50, ShaperCurve::railLimiter, drive);
    EXPECT_NEAR (drive.getCurrentValue(), 0.2f, 1.0e-4f);
}
} // namespace
} // namespace cmn
