#include "models/cabsdrives/VyrNoiseReduction.h"
#include "support/EffectRig.h"
#include "support/PlayedPhrase.h"
#include "support/PlayingFigures.h"

#include <gtest/gtest.h>

namespace vyr
{
namespace
{

using namespace test;
using enum EffectTypeId;

constexpr int soft = 0, hard = 1;

/** At the default Sens, against the RMS level. */
constexpr auto thresholdDb = -60.0f;

float fromDb (float decibels)
{
    return juce::Decibels::decibelsToGain (decibels);
}

Signal mix (Signal a, const Signal& b)
{
    std::ranges::transform (a, b, a.begin(), std::plus());
    return a;
}

TEST (NoiseReducer, SensSetsAThresholdOverTheLevelsOfPickupNoise)
{
    // From -80 dBFS at Sens 0 to -40 dBFS at 100: hiss 5 dB under it is taken at least 30 dB down, and so by the gate
    // is hiss just under it, whose Gaussian peaks must not rattle it open; a tone 7 dB over it, above where the gate
    // opens, passes untouched.
    struct Case
    {
        int mode;
        float hissUnderDb;
    };

    for (const auto [mode, hissUnderDb] : { Case { soft, 5.0f }, { hard, 5.0f }, { hard, 1.5f } })
        for (const auto sens : { 0, 50, 100 })
        {
            SCOPED_TRACE ("Mode " + std::to_string (mode) + ", Sens " + std::to_string (sens) + ", hiss "
                          + std::to_string (hissUnderDb) + " dB under");
            const auto threshold = -80.0f + 0.4f * static_cast<float> (sens);
            const EffectRig::Settings settings { { "Sens", sens }, { "Mode", mode } };
            const auto input = hiss (threshold - hissUnderDb, seconds (4.0));

            EXPECT_LT (rmsDb (skip (playThrough (noiseReduction, settings, input), seconds (0.5))),
                       rmsDb (skip (input, seconds (0.5))) - 30.0);
            EXPECT_NEAR (measureGainDb (noiseReduction, settings, 440, fromDb (threshold + 7.0f + 3.01f)), 0.0, 0.1);
        }
}

TEST (NoiseReducer, ExpandsASteadyLevelByItsLawAroundTheThreshold)
{
    // A steady level's mean square is its square, so once the followers have settled the expander's gain is
    // p^4 / (1 + p^4) of the power over the threshold, in closed form, from 12 dB under it to 9 dB over it.
    for (const auto overDb : { -12.0, -6.0, -3.0, -1.0, 0.0, 1.0, 3.0, 6.0, 9.0 })
    {
        SCOPED_TRACE (testing::Message() << overDb << " dB over the threshold");
        const auto over = std::pow (10.0, overDb / 10.0);
        const auto level = static_cast<float> (std::sqrt (over * std::pow (10.0, thresholdDb / 10.0)));
        const auto output = playThrough (noiseReduction, { { "Mode", soft } }, Signal (size_t (seconds (1.0)), level));

        const auto expected = std::pow (over, 4.0) / (1.0 + std::pow (over, 4.0));
        EXPECT_NEAR (output.back() / level, expected, 1.0e-5 * expected);
    }
}

/** A note struck at -12 dBFS after a rest that dies away at 30 dB a second, in hiss at -66 dBFS. */
constexpr auto noteOnset = seconds (0.3);

Signal makeDyingNote()
{
    auto note = sine (440, 1.0f, seconds (3.5));

    for (size_t i = 0; i < note.size(); ++i)
    {
        const auto time = (static_cast<double> (i) - noteOnset) / defaultRate;
        note[i] *= time < 0.0 ? 0.0f : fromDb (static_cast<float> (-12.0 - 30.0 * time));
    }

    return mix (note, hiss (-66.0f, seconds (3.5)));
}

TEST (NoiseReducer, KeepsAPicksAttackAndANotesTailThenFadesOut)
{
    constexpr auto onset = noteOnset, window = seconds (0.01);
    const auto input = makeDyingNote();
    const auto inputWindowDb = [&] (int start) { return rmsDb (Samples (input).subspan (size_t (start), window)); };

    for (const auto mode : { soft, hard })
    {
        SCOPED_TRACE ("Mode " + std::to_string (mode));
        const auto output = playThrough (noiseReduction, { { "Mode", mode } }, input);
        const auto outputWindowDb = [&] (int start)
        { return rmsDb (Samples (output).subspan (size_t (start), window)); };

        EXPECT_NEAR (rmsDb (Samples (output).subspan (onset, seconds (0.003))),
                     rmsDb (Samples (input).subspan (onset, seconds (0.003))), 0.5)
            << "the attack";

        // Down to -50 dBFS, which the note reaches 1.27 s after it was struck.
        for (auto start = onset; start < onset + seconds (1.27) - window; start += window)
            ASSERT_NEAR (outputWindowDb (start), inputWindowDb (start), 0.2) << start;

        for (auto start = onset + window; start < seconds (3.5) - window && outputWindowDb (start) > -100.0;
             start += window)
            ASSERT_GT (outputWindowDb (start), outputWindowDb (start - window) - 4.0) << "a fade, not a cut" << start;

        // Half a second after the note has gone under the hiss.
        EXPECT_LT (rmsDb (Samples (output).subspan (onset + seconds (1.8 + 0.5), seconds (0.2))), -66.0 - 30.0);
    }
}

TEST (NoiseReducer, LeavesRealPlayingAloneAndSilencesTheGapAfterIt)
{
    const auto phrase = playPhrase (fromDb (-8.6f), defaultRate);
    auto input = phrase.samples;
    input.resize (input.size() + seconds (1.0));
    input = mix (std::move (input), hiss (-66.0f, static_cast<int> (input.size())));

    const auto played = size_t (phrase.lastNoteDied);
    const auto loudness = [&] (const Signal& sound)
    {
        const auto playing = Samples (sound).first (played);
        return integratedLoudness (playing, playing, defaultRate);
    };

    for (const auto mode : { soft, hard })
    {
        SCOPED_TRACE ("Mode " + std::to_string (mode));
        const auto output = playThrough (noiseReduction, { { "Mode", mode } }, input);

        EXPECT_NEAR (loudness (output), loudness (phrase.samples), 0.2) << "as loud as the playing without its hiss";
        EXPECT_LT (rmsDb (Samples (output).subspan (size_t (phrase.lastNoteDied + seconds (0.5)), seconds (0.2))),
                   -66.0 - 30.0);

        // The gated loudness leaves out the quiet stretches where a reducer would do harm: the soft notes and the
        // tails, window by window, wherever the playing stands well clear of the hiss.
        for (const auto window : { seconds (0.01), seconds (0.05) })
            for (size_t start = 0; start + size_t (window) <= played; start += size_t (window))
            {
                const auto level = [&] (const Signal& sound)
                { return rmsDb (Samples (sound).subspan (start, size_t (window))); };

                if (level (phrase.samples) > -50.0)
                {
                    ASSERT_NEAR (level (output), level (input), 0.2) << "the window at " << start;
                }
            }
    }
}

TEST (NoiseReducer, TakesMoreHissAndMoreOfATailAsSensRises)
{
    // Its figures for each mode at Sens 0, 50 and 100, which "ctest -R TakesMoreHiss -V" prints: how far hiss at
    // -66 and -65 dBFS is taken down, how the loudness of the phrase in -66 dBFS hiss changes against the phrase
    // without it, and the level of the dying note down to which its tail is kept within 0.2 dB, where the reducer
    // does not keep the hiss under it to the end.
    const auto phrase = playPhrase (fromDb (-8.6f), defaultRate);
    const auto played = size_t (phrase.lastNoteDied);
    const auto loudness = [&] (const Signal& sound)
    {
        const auto playing = Samples (sound).first (played);
        return integratedLoudness (playing, playing, defaultRate);
    };
    const auto noisyPhrase = mix (phrase.samples, hiss (-66.0f, static_cast<int> (phrase.samples.size())));
    const auto note = makeDyingNote();
    constexpr auto window = seconds (0.01);

    for (const auto mode : { soft, hard })
    {
        auto lastHissDownDb = 0.0;
        auto lastKept = note.size();

        for (const auto sens : { 0, 50, 100 })
        {
            SCOPED_TRACE ("Mode " + std::to_string (mode) + ", Sens " + std::to_string (sens));
            const EffectRig::Settings settings { { "Sens", sens }, { "Mode", mode } };
            std::vector<double> hissDownDb;

            for (const auto hissDb : { -66.0f, -65.0f })
            {
                const auto input = hiss (hissDb, seconds (4.0));
                hissDownDb.push_back (rmsDb (skip (input, seconds (0.5)))
                                      - rmsDb (skip (playThrough (noiseReduction, settings, input), seconds (0.5))));
            }

            const auto changeLu =
                loudness (playThrough (noiseReduction, settings, noisyPhrase)) - loudness (phrase.samples);
            const auto output = playThrough (noiseReduction, settings, note);
            auto start = size_t (noteOnset);

            while (start + window < note.size()
                   && std::abs (rmsDb (Samples (output).subspan (start, window))
                                - rmsDb (Samples (note).subspan (start, window)))
                          <= 0.2)
                start += window;

            const auto tailDb = -12.0 - 30.0 * static_cast<double> (start - size_t (noteOnset)) / defaultRate;
            const auto down = [] (double decibels) {
                return decibels > 150.0 ? std::string ("to silence") : juce::String (decibels, 1).toStdString() + " dB";
            };
            std::printf ("Mode %s, Sens %3d: hiss at -66 dBFS down %s, at -65 dBFS down %s; the playing %+.2f LU; the "
                         "tail kept %s\n",
                         mode == soft ? "Soft" : "Hard", sens, down (hissDownDb[0]).c_str(),
                         down (hissDownDb[1]).c_str(), changeLu,
                         start + window < note.size() ? ("down to " + juce::String (tailDb, 1) + " dBFS").toRawUTF8()
                                                      : "to the end, hiss and all");

            EXPECT_GE (hissDownDb[1], lastHissDownDb - 0.5);
            EXPECT_LE (start, lastKept);
            lastKept = start;
            lastHissDownDb = hissDownDb[1];
        }
    }
}

TEST (NoiseReducer, ClosesOnceOnALowNoteThatBeatsAsItDies)
{
    auto note = sine (41.2, fromDb (thresholdDb + 3.0f + 15), seconds (4.0));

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

    // Another player's phrase, of chords, chugs and a rest, that the level was not fitted on: its quieter parts are
    // lifted more, so it comes out up to some 2.5 dB louder.
    const auto phrase = playPhrase (fromDb (-8.6f), defaultRate).samples;

    for (const auto sense : { 0, 20, 50, 99 })
    {
        SCOPED_TRACE (sense);
        const auto getLiftDb = [&] (const Signal& played) {
            return rmsDb (playThrough (compressor, { { "Sense", sense } }, played)) - rmsDb (played);
        };

        EXPECT_NEAR (getLiftDb (playing), 0.0, 1.0);
        EXPECT_NEAR (getLiftDb (phrase), 0.0, 3.0);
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

        // The sides' gains are the sine law's, which the pedal takes from a series, to a float's rounding.
        for (const auto& [side, nearness] : { std::pair (&panned.left, 200 - pan), { &panned.right, pan } })
        {
            if (nearness > 0)
            {
                EXPECT_NEAR (rmsDb (*side) - rmsDb (note),
                             20.0 * std::log10 (std::sin (std::numbers::pi * nearness / 400.0)), 1.0e-4)
                    << pan;
            }
        }
    }

    EXPECT_NEAR (peakDb (hardRight.right), peakDb (note), 0.01);
    EXPECT_NEAR (measureGainDb (volumePedal, { { "Pedal Pos.", 100 } }, 440), -3.01, 0.01) << "the middle";
}

} // namespace
} // namespace vyr
