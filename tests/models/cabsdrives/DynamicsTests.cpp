#include "models/cabsdrives/VyrNoiseReduction.h"
#include "support/EffectRig.h"

#include <gtest/gtest.h>

namespace vyr
{
namespace
{

using namespace test;
using enum EffectTypeId;

constexpr int soft = 0, hard = 1;

/** At the default Sens. */
constexpr auto thresholdDb = -57.0f;

float fromDb (float decibels)
{
    return juce::Decibels::decibelsToGain (decibels);
}

TEST (NoiseReducer, HardShutsAndSoftExpandsWhileBothLetANotePass)
{
    const auto getGain = [] (int mode, float levelDb) {
        return measureGainDb (noiseReduction, { { "Mode", mode } }, 440, fromDb (levelDb));
    };

    EXPECT_NEAR (getGain (hard, thresholdDb + 1), 0.0, 0.01);
    EXPECT_LT (getGain (hard, thresholdDb - 1), -100.0);
    EXPECT_NEAR (getGain (soft, thresholdDb + 25), 0.0, 0.1);
    EXPECT_NEAR (getGain (soft, thresholdDb - 10) - getGain (soft, thresholdDb - 20), 20.0, 1.0);
}

TEST (NoiseReducer, ClosesOnceOnALowNoteThatBeatsAsItDies)
{
    auto note = sine (41.2, fromDb (thresholdDb + 15), seconds (4.0));

    for (size_t i = 0; i < note.size(); ++i)
    {
        const auto time = static_cast<float> (static_cast<double> (i) / defaultRate);
        note[i] *= fromDb (-8.0f * time + 3.0f * std::sin (25.0f * time));
    }

    const auto gated = playThrough (noiseReduction, { { "Mode", hard } }, note);
    auto numSwitches = 0;

    for (size_t i = 0; i < note.size(); ++i)
        if (note[i] != 0.0f && (gated[i] / note[i] > 0.9f) != (numSwitches % 2 == 1))
            ++numSwitches;

    EXPECT_EQ (numSwitches, 2);
}

TEST (NoiseReducer, EitherChannelOpensBoth)
{
    const auto whisper = sine (440, fromDb (thresholdDb - 20), 4096);
    const auto output = EffectRig (noiseReduction).play ({ whisper, sine (440, 0.1f, 4096) });
    EXPECT_NEAR (rmsDb (output.left), rmsDb (whisper), 0.1);
}

TEST (NoiseReducer, PassesASoftNoteAsTheLooperSetsItUp)
{
    for (const auto rate : { 44100.0, 192000.0 })
    {
        VyrNoiseReduction model (rate);
        model.setParameter (0, 1.0f);
        model.setParameter (1, 1.0f);

        const auto note = pluck (110, 0.01f, static_cast<int> (rate / 10), rate);
        auto left = note, right = note;
        const float* const inputs[] { note.data(), note.data(), note.data() };
        float* const outputs[] { left.data(), right.data() };
        model.process ({}, inputs, outputs, static_cast<int> (note.size()));

        EXPECT_NEAR (rmsDb (left), rmsDb (note), 0.3);
    }
}

TEST (Compressor, SenseSqueezesHarderWithoutDistortingTheLowestNote)
{
    // What is left of a difference of 20 dB.
    const auto getRange = [] (int sense)
    {
        return 20.0 + measureGainDb (compressor, { { "Sense", sense } }, 440, 0.3f)
               - measureGainDb (compressor, { { "Sense", sense } }, 440, 0.03f);
    };

    EXPECT_NEAR (getRange (0), 13.0, 2.0);
    EXPECT_NEAR (getRange (99), 2.0, 1.0);

    const auto output = playThrough (compressor, { { "Sense", 99 } }, sine (82.4, 0.3f, seconds (1.0)));
    EXPECT_LT (thdDb (skip (output, seconds (0.5)), 82.4), -40.0);
    EXPECT_LT (peakDb (output), peakDb (skip (output, seconds (0.5))) + 4.0) << "no pop out of silence";
}

TEST (Gains, BoosterAndVolumeFollowTheirLaws)
{
    EXPECT_NEAR (measureGainDb (gain, { { "Gain", 0 } }, 440), 0.0, 0.01);
    EXPECT_NEAR (measureGainDb (gain, { { "Gain", 100 } }, 440), 24.0, 0.01);
    EXPECT_NEAR (measureGainDb (volumePedal, { { "Pedal Pos.", 100 } }, 440), 0.0, 0.01);
    EXPECT_LT (measureGainDb (volumePedal, { { "Pedal Pos.", 0 } }, 440), -200.0);

    const auto note = sine (440, 0.1f, 1000);
    const auto panned = EffectRig (volumePedal, { { "Pedal Pos.", 100 }, { "Pan", 200 } }).play (note);
    EXPECT_EQ (peakDb (panned.left), silenceDb);
    EXPECT_EQ (panned.right, note);
}

} // namespace
} // namespace vyr
