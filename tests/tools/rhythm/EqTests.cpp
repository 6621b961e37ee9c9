#include "tools/rhythm/VyrRhythmEq.h"

#include <gmock/gmock.h>

namespace
{
using vyr::VyrRhythmEq;

juce::AudioBuffer<float> tone (double hz, double rate, int length)
{
    juce::AudioBuffer<float> b (2, length);
    for (int i = 0; i < length; ++i)
        for (int c = 0; c < 2; ++c)
            b.setSample (c, i, 0.5f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * hz * i / rate));
    return b;
}

float levelAfter (VyrRhythmEq& eq, double hz)
{
    constexpr double rate = 48000.0;
    eq.setSampleRate (rate);
    float level = 0.0f;
    for (int round = 0; round < 4; ++round) // past the gain ramp
    {
        auto b = tone (hz, rate, 4800);
        eq.process (b);
        level = b.getRMSLevel (0, 2400, 2400);
    }
    return juce::Decibels::gainToDecibels (level / (0.5f / std::sqrt (2.0f)));
}

TEST (RhythmEq, StartsFlatAndReportsTheGainsItWasGiven)
{
    VyrRhythmEq eq;
    EXPECT_FLOAT_EQ (eq.getBassDb(), 0.0f);
    EXPECT_FLOAT_EQ (eq.getTrebleDb(), 0.0f);
    eq.setGainsDb (-100.0, 12.0);
    EXPECT_FLOAT_EQ (eq.getBassDb(), -100.0f);
    EXPECT_NEAR (eq.getTrebleDb(), 12.0f, 1e-4f);
}

TEST (RhythmEq, ShelvesLiftTheirEndOfTheSpectrumOnlyWhileEnabled)
{
    VyrRhythmEq eq;
    eq.setGainsDb (9.0, -9.0);
    EXPECT_NEAR (levelAfter (eq, 60.0), 9.0f, 1.0f);
    EXPECT_NEAR (levelAfter (eq, 8000.0), -9.0f, 1.0f);

    eq.setEnabled (false);
    auto b = tone (60.0, 48000.0, 480);
    auto original = b;
    eq.process (b);
    for (int i = 0; i < b.getNumSamples(); ++i)
        ASSERT_EQ (b.getSample (0, i), original.getSample (0, i));
}

} // namespace
