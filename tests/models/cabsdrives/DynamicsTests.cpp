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

    const auto input = sine (82.4, 0.3f, seconds (1.0));
    const auto output = playThrough (compressor, { { "Sense", 99 } }, input);
    EXPECT_LT (thdDb (skip (output, seconds (0.5)), 82.4), -40.0);
    EXPECT_LT (peakDb (output), peakDb (skip (output, seconds (0.5))) + 15.5) << "the pick passes, but no pop";
    EXPECT_LT (peakDb (output), -1.0);
}

/** The gain in dB that a model gives a sine, sample by sample; held where the sine is too near zero to tell. */
std::vector<double> trackGainDb (Samples input, Samples output, float amplitude)
{
    std::vector<double> gains (input.size(), 0.0);

    for (size_t i = 0; i < input.size(); ++i)
        gains[i] = std::abs (input[i]) > 0.5f * amplitude ? toDb (output[i] / input[i])
                                                          : gains[std::max (i, size_t { 1 }) - 1];

    return gains;
}

/** Seconds from the start until the gain has gone this share of the way from where it was to where it settles. */
double findSecondsToShare (std::span<const double> gains, double share)
{
    const auto from = gains.front(), to = gains.back();
    const auto found = std::ranges::find_if (gains, [&] (double gain) { return (gain - from) / (to - from) >= share; });
    return static_cast<double> (found - gains.begin()) / defaultRate;
}

/** A 1 kHz tone at -40 dBFS that steps up to the given level for half a second and back down. */
Signal stepUpAndDown (double loudDb)
{
    constexpr auto quiet = 0.01f;
    const auto loud = fromDb (static_cast<float> (loudDb));
    auto input = sine (1000, quiet, seconds (2.0));
    std::transform (input.begin() + seconds (0.5), input.begin() + seconds (1.0), input.begin() + seconds (0.5),
                    [=] (float x) { return x * loud / quiet; });
    return input;
}

TEST (Compressor, LetsEveryNotesPickThroughAndRecoversSmoothly)
{
    for (const auto sense : { 0, 20, 50, 99 })
        for (const auto loudDb : { -30.0, -20.0, -10.0 })
        {
            SCOPED_TRACE (testing::Message() << "Sense " << sense << ", step to " << loudDb << " dBFS");
            const auto input = stepUpAndDown (loudDb);
            const auto output = playThrough (compressor, { { "Sense", sense } }, input);
            const auto gains = trackGainDb (input, output, 0.01f);
            const auto attack = std::span (gains).subspan (seconds (0.5) - 1, seconds (0.45));
            const auto release = std::span (gains).subspan (seconds (1.0) - 1, seconds (1.0));

            EXPECT_LT (attack.back() - attack.front(), -0.2) << "it squeezes";
            EXPECT_GT (findSecondsToShare (attack, 0.63), 0.005);
            EXPECT_LT (findSecondsToShare (attack, 0.63), 0.03);
            EXPECT_GT (findSecondsToShare (attack, 0.5), 0.001) << "no more than half of it at once";
            EXPECT_GT (findSecondsToShare (release, 0.63), 0.05);
            EXPECT_LT (findSecondsToShare (release, 0.63), 0.5);

            for (auto highest = release.front(); const auto gain : release)
                ASSERT_GT (gain, (highest = std::max (highest, gain)) - 0.01) << "the gain comes back without a dip";
        }
}

/** Hard and soft notes that ring out, as a DI gives them: a peak near -8.6 dBFS and a crest factor of 23 dB. */
Signal playLikeADi()
{
    Signal played;
    const auto add = [&] (const Signal& sound) { std::ranges::copy (sound, std::back_inserter (played)); };
    add (pluck (82.4, 0.37f, seconds (3.0)));

    for (const auto& [frequency, amplitude] :
         { std::pair { 196.0, 0.03f }, { 246.9, 0.015f }, { 293.7, 0.05f }, { 220.0, 0.01f } })
        add (pluck (frequency, amplitude, seconds (1.0)));

    add (strum (0.05f, seconds (3.0)));
    return played;
}

TEST (Compressor, LevelHalfWayIsAsLoudAsBypassAtEverySense)
{
    const auto playing = playLikeADi();
    auto quietPassage = playing;
    std::ranges::transform (quietPassage, quietPassage.begin(), [] (float x) { return x * fromDb (-10.0f); });

    for (const auto sense : { 0, 20, 50, 99 })
    {
        SCOPED_TRACE (sense);
        const auto getLiftDb = [&] (const Signal& played) {
            return rmsDb (playThrough (compressor, { { "Sense", sense } }, played)) - rmsDb (played);
        };

        EXPECT_NEAR (getLiftDb (playing), 0.0, 1.0);
        EXPECT_GT (getLiftDb (quietPassage), 0.0) << "a quiet passage is lifted";
        EXPECT_LT (getLiftDb (quietPassage), getLiftDb (playing) + 9.0) << "and stays quieter than the playing";
    }
}

TEST (Compressor, GivesBothSidesTheGainThatTheLouderNeeds)
{
    const StereoSignal input { sine (440, 0.3f, seconds (0.6)), sine (660, 0.03f, seconds (0.6)) };
    const auto output = EffectRig (compressor, { { "Sense", 60 } }).play (input);
    const auto getGainDb = [] (Samples in, Samples out, double frequency)
    { return levelAtDb (skip (out, seconds (0.3)), frequency) - levelAtDb (skip (in, seconds (0.3)), frequency); };

    EXPECT_NEAR (getGainDb (input.right, output.right, 660), getGainDb (input.left, output.left, 440), 0.1);
    EXPECT_GT (measureGainDb (compressor, { { "Sense", 60 } }, 660, 0.03f),
               getGainDb (input.left, output.left, 440) + 10.0)
        << "alone, the quieter side would be lifted";
    EXPECT_LT (levelAtDb (skip (output.right, seconds (0.3)), 440), -100.0) << "the sides stay apart";
}

TEST (Gains, BoosterAndVolumeFollowTheirLaws)
{
    EXPECT_NEAR (measureGainDb (gain, { { "Gain", 0 } }, 440), 0.0, 0.01);
    EXPECT_NEAR (measureGainDb (gain, { { "Gain", 100 } }, 440), 24.0, 0.01);
    EXPECT_LT (measureGainDb (volumePedal, { { "Pedal Pos.", 0 } }, 440), -200.0);

    const auto note = sine (440, 0.1f, seconds (0.1));
    const auto hardRight = EffectRig (volumePedal, { { "Pedal Pos.", 100 }, { "Pan", 200 } }).play (note);
    EXPECT_EQ (peakDb (hardRight.left), silenceDb);

    // Both sides together, against one side of the note.
    const auto getPowerDb = [&] (const StereoSignal& panned)
    {
        return 10.0
                   * std::log10 (std::pow (10.0, rmsDb (panned.left) / 10.0)
                                 + std::pow (10.0, rmsDb (panned.right) / 10.0))
               - rmsDb (note);
    };

    for (int pan = 0; pan <= 200; pan += 10)
    {
        const auto panned = EffectRig (volumePedal, { { "Pedal Pos.", 100 }, { "Pan", pan } }).play (note);
        EXPECT_NEAR (getPowerDb (panned), 0.0, 0.5) << pan;
        EXPECT_LT (std::max (peakDb (panned.left), peakDb (panned.right)), peakDb (note) + 0.01) << "never lifted";
    }

    EXPECT_NEAR (peakDb (hardRight.right), peakDb (note), 0.01);
    EXPECT_NEAR (measureGainDb (volumePedal, { { "Pedal Pos.", 100 } }, 440), -3.01, 0.01) << "the middle";
}

} // namespace
} // namespace vyr
