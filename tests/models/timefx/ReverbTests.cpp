#include "dsp/StateVariableFilter.h"
#include "models/RampedValues.h"
#include "models/timefx/Diffuser.h"
#include "models/timefx/FeedbackNetwork.h"
#include "models/timefx/LossyLines.h"
#include "support/EffectRig.h"
#include "support/PlayedPhrase.h"
#include "support/RealTakes.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <numeric>
#include <random>

namespace vyr
{
namespace
{

using namespace test;
using enum EffectTypeId;

/** The wet signal alone, undamped and undelayed unless the settings say otherwise. */
StereoSignal playWet (EffectTypeId typeId, int decaySeconds, const Signal& input, EffectRig::Settings settings = {})
{
    settings.insert (
        { { "Time", 10 * (decaySeconds - 1) }, { "LoDamp", 0 }, { "HiDamp", 0 }, { "PreDelay", 0 }, { "Mix", 100 } });
    return EffectRig (typeId, settings).play (input);
}

/** The moment by which all but this share of the energy has arrived. */
double findSecondsUntil (Samples samples, double remainingDb)
{
    auto allowed = static_cast<double> (samples.size()) * std::pow (10.0, (rmsDb (samples) + remainingDb) / 10.0);
    auto end = samples.size();

    while (allowed > 0.0)
        allowed -= juce::square (static_cast<double> (samples[--end]));

    return static_cast<double> (end) / defaultRate;
}

/** Twice the time that the remaining energy takes from -5 to -35 dB. */
double measureDecaySeconds (Samples samples)
{
    return 2.0 * (findSecondsUntil (samples, -35.0) - findSecondsUntil (samples, -5.0));
}

Signal bandPass (Signal signal, double frequency)
{
    for (int pass = 0; pass < 3; ++pass)
    {
        juce::SingleThreadedIIRFilter filter;
        filter.setCoefficients (juce::IIRCoefficients::makeBandPass (defaultRate, frequency, 3.0));
        filter.processSamples (signal.data(), static_cast<int> (signal.size()));
    }

    return signal;
}

/** The reverb alone, everything else at the model's defaults. */
StereoSignal playAllWet (EffectTypeId typeId, const Signal& input)
{
    return EffectRig (typeId, { { "Mix", 100 } }).play (input);
}

/** How far the sum of both sides to mono, (L + R) / 2, lies under the mean power of the two: 0 dB for sides alike,
    3 dB for unrelated ones, and as much as it likes for sides out of phase. */
double measureMonoLossDb (Samples left, Samples right)
{
    auto sides = 0.0, mono = 0.0;

    for (size_t i = 0; i < left.size(); ++i)
    {
        sides += (juce::square (static_cast<double> (left[i])) + juce::square (static_cast<double> (right[i]))) / 2.0;
        mono += juce::square ((static_cast<double> (left[i]) + right[i]) / 2.0);
    }

    return 10.0 * std::log10 (sides / mono);
}

/** Sines of the given pitches, held from the start. */
Signal hold (std::initializer_list<double> frequencies, int length, float amplitude = 0.05f)
{
    Signal sum (static_cast<size_t> (length));

    for (const auto frequency : frequencies)
        std::ranges::transform (sum, sine (frequency, amplitude, length), sum.begin(), std::plus {});

    return sum;
}

class Reverb : public testing::TestWithParam<EffectTypeId>
{
protected:
    const EffectTypeId typeId = GetParam();
};

TEST_P (Reverb, DecaysInItsTime)
{
    for (const auto time : { 1, 4, 10 })
        EXPECT_NEAR (measureDecaySeconds (playWet (typeId, time, impulse (seconds (time + 0.5))).left), time,
                     0.2 * time);
}

TEST_P (Reverb, TheTailIsWideDenseAndFreeOfRingingModes)
{
    constexpr int decaySeconds = 4, length = 65536;
    auto [left, right] = playWet (typeId, decaySeconds, impulse (seconds (0.7) + length));
    EXPECT_NEAR (rmsDb (left), rmsDb (right), 0.5) << "as loud on both sides";

    // With the decay undone, a good tail is like steady noise.
    for (auto* tail : { &left, &right })
    {
        tail->erase (tail->begin(), tail->end() - length);

        for (size_t i = 0; i < length; ++i)
            (*tail)[i] *= std::pow (1000.0f, static_cast<float> (i) / seconds (decaySeconds));
    }

    EXPECT_NEAR (correlation (left, right), 0.0, 0.3);
    EXPECT_LT (peakDb (left) - rmsDb (left), 16.0) << "Noise has 13 dB, single echoes far more";

    // The highest of so many bins of noise lies 10 dB above their mean.
    constexpr size_t binsPerBand = 400;
    Signal amplitudes;

    for (const auto level : spectrumDb (left))
        amplitudes.push_back (static_cast<float> (std::pow (10.0, level / 20.0)));

    for (size_t bin = 200; bin < 5000; bin += binsPerBand)
    {
        const auto band = Samples (amplitudes).subspan (bin, binsPerBand);
        EXPECT_LT (peakDb (band) - rmsDb (band), 14.0) << bin * defaultRate / length << " Hz";
    }
}

TEST_P (Reverb, EachDampingActsOnItsOwnBandAndLeavesTheMiddleAlone)
{
    constexpr int decaySeconds = 7;

    // The spring's tank carries nothing above 4.4 kHz.
    const auto low = 125.0, lowMiddle = 500.0, middle = typeId == reverbSpring ? 500.0 : 1000.0;
    const auto high = typeId == reverbSpring ? 3000.0 : 8000.0, guitarsTop = 3000.0;

    const auto getDecays = [&] (const EffectRig::Settings& settings)
    {
        const auto response = playWet (typeId, decaySeconds, impulse (seconds (decaySeconds)), settings).left;
        std::map<double, double> decays;

        for (const auto frequency : { low, lowMiddle, middle, high, guitarsTop })
            decays[frequency] = measureDecaySeconds (bandPass (response, frequency));

        return decays;
    };

    auto undamped = getDecays ({}), lowDamped = getDecays ({ { "LoDamp", 100 } });
    auto nearlyLowDamped = getDecays ({ { "LoDamp", 84 } });
    auto highDamped = getDecays ({ { "HiDamp", 100 } }), nearlyHighDamped = getDecays ({ { "HiDamp", 84 } });

    EXPECT_LT (lowDamped[low], decaySeconds / 3.0);
    EXPECT_GT (nearlyLowDamped[low], 1.05 * lowDamped[low]) << "to the end of its travel";
    EXPECT_NEAR (lowDamped[lowMiddle], undamped[lowMiddle], 0.1 * undamped[lowMiddle]);
    EXPECT_NEAR (lowDamped[middle], undamped[middle], 0.1 * undamped[middle]);
    EXPECT_LT (highDamped[high], decaySeconds / 10.0);
    EXPECT_GT (nearlyHighDamped[guitarsTop], 1.05 * highDamped[guitarsTop]) << "to the end of its travel";
    EXPECT_NEAR (highDamped[middle], undamped[middle], 0.1 * undamped[middle]);
    EXPECT_NEAR (highDamped[low], undamped[low], 0.1 * undamped[low]);
}

TEST_P (Reverb, PreDelayHoldsItBack)
{
    const auto findOnset = [this] (int preDelay)
    {
        const auto wet = playWet (typeId, 2, impulse (seconds (0.3)), { { "PreDelay", preDelay } }).left;
        return static_cast<double> (std::ranges::find_if (wet, [] (float x) { return std::abs (x) > 1.0e-6f; })
                                    - wet.begin());
    };

    EXPECT_NEAR (findOnset (100) - findOnset (0), seconds (0.1), seconds (0.001));
}

/** How far the echoes have merged into noise, over each 20 ms from the start in steps of 1 ms: the share of samples
    that stand out by more than the local standard deviation, against the share that Gaussian noise has. */
std::vector<double> measureEchoDensity (Samples response)
{
    constexpr auto windowLength = static_cast<size_t> (0.02 * defaultRate),
                   step = static_cast<size_t> (0.001 * defaultRate);
    const auto noiseShare = std::erfc (1.0 / std::numbers::sqrt2);

    std::vector<double> weights (windowLength);

    for (size_t i = 0; i < windowLength; ++i)
        weights[i] = 0.5 - 0.5 * std::cos (2.0 * std::numbers::pi * (static_cast<double> (i) + 0.5) / windowLength);

    const auto totalWeight = std::accumulate (weights.begin(), weights.end(), 0.0);
    std::vector<double> densities;

    for (size_t start = 0; start + windowLength <= response.size(); start += step)
    {
        auto power = 0.0, outside = 0.0;

        for (size_t i = 0; i < windowLength; ++i)
            power += weights[i] * juce::square (static_cast<double> (response[start + i]));

        const auto spread = std::sqrt (power / totalWeight);

        for (size_t i = 0; i < windowLength; ++i)
            outside += std::abs (response[start + i]) > spread ? weights[i] : 0.0;

        densities.push_back (outside / totalWeight / noiseShare);
    }

    return densities;
}

TEST_P (Reverb, ItsEchoesMergeSoon)
{
    const auto response = playWet (typeId, 4, impulse (seconds (1.2))).left;
    const auto onset = std::ranges::find_if (response, [] (float x) { return std::abs (x) > 1.0e-6f; });
    const auto densities = measureEchoDensity ({ onset, response.end() });

    // Over 25 ms, where noise has a spread of some 0.03.
    const auto getMean = [&] (size_t ms) { return std::accumulate (&densities[ms], &densities[ms + 25], 0.0) / 25.0; };

    EXPECT_GT (getMean (150), 0.9);

    for (size_t ms = 150; ms < 1000; ms += 5)
        ASSERT_GT (getMean (ms), 0.85) << ms << " ms after the first echo";
}

TEST_P (Reverb, ArrivesAtTheVeryTuningOfTheKnobsWhereTheyStop)
{
    // Every knob glides across in silence, which leaves nothing but the tuning to tell the two apart afterwards.
    const EffectRig::Settings where { { "Time", 60 }, { "LoDamp", 70 }, { "HiDamp", 30 }, { "Mix", 80 } };
    EffectRig glided (typeId, { { "Time", 5 }, { "LoDamp", 0 }, { "HiDamp", 100 }, { "Mix", 10 } }),
        set (typeId, where);

    for (const auto& [name, step] : where)
        glided.turn (name, step);

    for (auto* rig : { &glided, &set })
        rig->play (silence (seconds (0.2)));

    const auto heard = glided.play (impulse (seconds (0.3))), wanted = set.play (impulse (seconds (0.3)));

    for (const auto& [channel, expected] : { std::pair { heard.left, wanted.left }, { heard.right, wanted.right } })
    {
        // Where they part, if they do.
        const auto parting = std::ranges::mismatch (channel, expected).in1 - channel.begin();
        EXPECT_EQ (parting, std::ssize (channel));
    }
}

TEST_P (Reverb, TheSumToMonoOfHeldChordsAndOfPlayingHolds)
{
    // From a bass's open strings to a lead's top, three to five notes.
    const std::initializer_list<double> chords[] { { 82.4, 123.5, 164.8 },          { 110, 164.8, 220, 277.2, 329.6 },
                                                   { 146.8, 220, 293.7, 370, 440 }, { 196, 246.9, 293.7, 392 },
                                                   { 523.3, 659.3, 784, 1046.5 },   { 1318.5, 1568, 1975.5 } };

    for (const auto& chord : chords)
    {
        // Once the tail has built up.
        const auto [left, right] = playAllWet (typeId, hold (chord, seconds (5.0)));
        EXPECT_LT (measureMonoLossDb (skip (left, seconds (2.0)), skip (right, seconds (2.0))), 5.0)
            << *chord.begin() << " Hz and up";
    }

    // Playing is wide, as unrelated sides are, and holds in mono all the same: the phrase, a strum, and real takes.
    std::vector<std::pair<std::string, Signal>> playing { { "phrase", playPhrase (0.37f, defaultRate).samples },
                                                          { "strum", strum (0.3f, seconds (4.0)) } };

    for (const auto* name : realTakeNames)
        playing.emplace_back (name, readTake (realTakesFolder.getChildFile (name), defaultRate));

    for (const auto& [name, samples] : playing)
    {
        const auto [left, right] = playAllWet (typeId, samples);
        EXPECT_LT (correlation (left, right), 0.7) << name;
        EXPECT_LT (measureMonoLossDb (left, right), 5.0) << name;
    }
}

TEST_P (Reverb, AHeldNoteKeepsItsPitch)
{
    // A warble is heard most on a low note, where a few hertz are many cents; around 1 kHz the reverb's response dips
    // at some pitches, where the warble stands out.
    for (const auto frequency : { 220.0, 940.0, 1000.0, 1060.0 })
    {
        // Faded in, so that the start spreads no energy of its own.
        auto note = sine (frequency, 0.1f, seconds (10.0));
        const auto fade = seconds (0.5);

        for (int i = 0; i < fade; ++i)
            note[static_cast<size_t> (i)] *= static_cast<float> (0.5 - 0.5 * std::cos (std::numbers::pi * i / fade));

        const auto wet = playAllWet (typeId, note);

        for (const auto* side : { &wet.left, &wet.right })
        {
            // Blackman-Harris keeps the tone's own energy within 3 Hz at this length.
            const auto levels = spectrumDb (*side);
            const auto binHz = defaultRate / 2.0 / static_cast<double> (levels.size() - 1);
            auto near = 0.0, off = 0.0;

            for (size_t bin = 0; bin < levels.size(); ++bin)
                (std::abs (static_cast<double> (bin) * binHz - frequency) <= 5.0 ? near : off) +=
                    std::pow (10.0, levels[bin] / 10.0);

            EXPECT_LT (10.0 * std::log10 (off / (near + off)), -30.0)
                << frequency << " Hz: the share of the energy more than 5 Hz away";
        }
    }
}

constexpr EffectTypeId reverbs[] { reverbRoom,   reverbChamber, reverbHall,  reverbArena,
                                   reverbCanyon, reverbPlate,   reverbSpring };

INSTANTIATE_TEST_SUITE_P (, Reverb, testing::ValuesIn (reverbs),
                          [] (const auto& reverb)
                          { return getName (reverb.param).substr (0, getName (reverb.param).find (' ')); });

TEST (Reverbs, HeldSingleNotesRarelyCancelInMonoAndTheSpringNoMoreOftenThanTheRest)
{
    // A held note's two sides stand some phase apart, which at some pitches is nearly a half turn, as in any wide
    // reverb; but only at some. The spring's sides are pickups on one tank, the others' outputs of many lines.
    std::map<EffectTypeId, int> cancelling;
    auto notes = 0;

    for (auto frequency = 80.0; frequency < 2000.0; frequency *= std::exp2 (1.0 / 6.0), ++notes)
        for (const auto typeId : reverbs)
        {
            const auto [left, right] = playAllWet (typeId, sine (frequency, 0.1f, seconds (4.0)));

            if (correlation (skip (left, seconds (2.0)), skip (right, seconds (2.0))) < -0.5)
                ++cancelling[typeId];
        }

    auto mostOfTheRest = 0;

    for (const auto typeId : reverbs)
    {
        EXPECT_LE (cancelling[typeId], notes * 15 / 100)
            << getName (typeId) << ": of " << notes << " notes, sides correlating under -0.5";

        if (typeId != reverbSpring)
            mostOfTheRest = std::max (mostOfTheRest, cancelling[typeId]);
    }

    EXPECT_LE (cancelling[reverbSpring], mostOfTheRest) << "of " << notes << " notes";
}

TEST (LossyLines, ReadAndWriteTheLinesAsEverySampleWouldOnItsOwn)
{
    // Undamped, the shelves pass the lines as they are, and what is left is delays and rotations that a few lines
    // of plain code reproduce. The shortest lines are shorter than a window, the longest longer than two; eight lines
    // go through the window, four straight to the lines.
    constexpr auto turns = 3.0, rate = 1000.0, never = std::numeric_limits<double>::infinity();
    const auto input = noise (0.5f, 2000);

    const auto expectPlain = [&]<size_t numLines> (const std::array<size_t, numLines>& delays)
    {
        constexpr auto numPairs = numLines / 2;
        LossyLines<numLines> lines;
        lines.reset (delays, turns, rate);
        lines.setDecay ({ never, never, never }, 0);

        std::array<DelayLine, numLines> plainLines;
        std::array<Lfo, numPairs> rotations;

        for (size_t i = 0; i < numLines; ++i)
            plainLines[i].reset (static_cast<double> (delays[i]));

        for (size_t pair = 0; pair < numPairs; ++pair)
        {
            const auto speed = turns * std::exp2 (-static_cast<double> (pair) / numPairs);
            rotations[pair] = Lfo (static_cast<double> (pair + 1));
            rotations[pair].setFrequency (pair % 2 == 0 ? speed : -speed, rate);
        }

        for (size_t n = 0; n < input.size(); ++n)
        {
            auto frame = lines.read();
            std::array<float, numLines> expected;

            for (size_t i = 0; i < numLines; ++i)
                expected[i] = plainLines[i].read (delays[i]);

            ASSERT_EQ (frame, expected) << "sample " << n << ", shortest line " << std::ranges::min (delays);

            for (auto& x : frame)
                x += input[n];

            lines.write (frame);

            for (size_t pair = 0; pair < numPairs; ++pair)
            {
                rotations[pair].advance();
                const auto sine = static_cast<float> (rotations[pair].getSine());
                const auto cosine = static_cast<float> (rotations[pair].getCosine());
                plainLines[2 * pair].write (cosine * frame[2 * pair] - sine * frame[2 * pair + 1]);
                plainLines[2 * pair + 1].write (sine * frame[2 * pair] + cosine * frame[2 * pair + 1]);
            }
        }
    };

    expectPlain (std::array<size_t, 8> { 2, 3, 5, 7, 11, 13, 17, 19 });
    expectPlain (std::array<size_t, 8> { 37, 71, 41, 97, 43, 53, 89, 61 });
    expectPlain (std::array<size_t, 4> { 2, 3, 5, 7 });

    // Sixteen lines turn their pairs four at a time, through windows of whole quarters and of a part of one.
    expectPlain (std::array<size_t, 16> { 37, 71, 41, 97, 43, 53, 89, 61, 59, 47, 79, 67, 83, 101, 73, 103 });
    expectPlain (std::array<size_t, 16> { 23, 71, 41, 97, 43, 53, 89, 61, 59, 47, 79, 67, 83, 101, 73, 29 });
}

TEST (FeedbackNetwork, MixesItsLinesAsSylvestersMatrixAndItsPlainButterfliesDo)
{
    // The plain form: each step sums and subtracts the two halves into neighbours, which after four steps gives the
    // matrix in its own order, from the same sums.
    const auto plain = [] (std::array<float, 16> frame)
    {
        for (int step = 0; step < 4; ++step)
        {
            const auto last = frame;

            for (size_t i = 0; i < 8; ++i)
            {
                frame[2 * i] = last[i] + last[i + 8];
                frame[2 * i + 1] = last[i] - last[i + 8];
            }
        }

        return frame;
    };

    std::minstd_rand random (5);
    std::normal_distribution<float> value;

    for (int trial = 0; trial < 200; ++trial)
    {
        std::array<float, 16> frame;
        std::ranges::generate (frame, [&] { return value (random); });

        FeedbackNetwork::Lanes lower, upper;
        std::memcpy (&lower, frame.data(), sizeof (lower));
        std::memcpy (&upper, frame.data() + 8, sizeof (upper));
        FeedbackNetwork::applyHadamard (lower, upper);
        std::array<float, 16> mixed;
        std::memcpy (mixed.data(), &lower, sizeof (lower));
        std::memcpy (mixed.data() + 8, &upper, sizeof (upper));

        ASSERT_EQ (mixed, plain (frame)) << trial;

        for (size_t row = 0; row < frame.size(); ++row)
        {
            auto sum = 0.0;

            for (size_t column = 0; column < frame.size(); ++column)
                sum += (std::popcount (row & column) % 2 == 0 ? 1.0 : -1.0) * frame[column];

            ASSERT_NEAR (mixed[row], sum, 1.0e-5) << trial << ", row " << row;
        }
    }
}

TEST (FeedbackNetwork, TakesABlockLongerThanItsPiecesAsThosePiecesOneByOne)
{
    constexpr double rate = 48000.0;
    constexpr size_t length = 1000;
    constexpr FeedbackNetwork::Voicing voicing { 10.0, 40.0, 5.0, 0.6, 0.2 };
    std::array<FeedbackNetwork, 2> networks;

    for (auto& network : networks)
    {
        network.reset (voicing, rate);
        network.setDecay ({ 2.0, 2.0, 2.0 }, 0);
    }

    std::minstd_rand random (11);
    std::uniform_real_distribution<float> value (-0.5f, 0.5f);
    std::array<Signal, 2> whole, pieces;

    for (auto& channel : whole)
    {
        channel.resize (length);
        std::ranges::generate (channel, [&] { return value (random); });
    }

    pieces = whole;
    networks[0].circulate (whole[0], whole[1]);

    for (size_t start = 0; start < length; start += FeedbackNetwork::longestBlock)
    {
        const auto count = std::min (FeedbackNetwork::longestBlock, length - start);
        networks[1].circulate (std::span (pieces[0]).subspan (start, count),
                               std::span (pieces[1]).subspan (start, count));
    }

    EXPECT_EQ (whole, pieces);
    EXPECT_GT (rmsDb (whole[0]), -40.0);
}

TEST (RampedValues, StepEachTakesDownWhatEveryStepWouldLeave)
{
    // Ramps that end before the block, on its last step, after it, and values that hold.
    for (const size_t rampLength : { 5, 40, 41, 300, 0 })
    {
        RampedValues<3> each, stepped;

        for (auto* values : { &each, &stepped })
        {
            values->rampTo ({ 0.3f, -0.7f, 0.1f }, 0);
            values->rampTo ({ 0.9f, 0.2f, 0.1f }, rampLength);
        }

        for (int block = 0; block < 3; ++block)
        {
            std::array<std::array<float, 41>, 3> taken;
            each.stepEach (41, taken);

            for (size_t t = 0; t < 41; ++t)
            {
                stepped.step();

                for (size_t i = 0; i < 3; ++i)
                    ASSERT_EQ (taken[i][t], stepped[i]) << rampLength << ", block " << block << ", step " << t;
            }

            ASSERT_EQ (each.isRamping(), stepped.isRamping());
        }
    }
}

TEST (StateVariableFilter, TakesAPairSideBySideAsEachOnItsOwn)
{
    // The same tuning goes side by side; a pair that differs, or that glides, each filter on its own.
    const auto left = noise (0.5f, 700), right = noise (0.3f, 700);
    cmn::StateVariableFilter lowPass, otherLowPass, highPass;
    lowPass.setLowPass (3000.0, cmn::StateVariableFilter::flatQ, defaultRate);
    otherLowPass.setLowPass (2000.0, cmn::StateVariableFilter::flatQ, defaultRate);
    highPass.setHighPass (90.0, cmn::StateVariableFilter::flatQ, defaultRate);

    for (const auto& [firstTuning, secondTuning, glides] : { std::tuple { &lowPass, &lowPass, false },
                                                             { &highPass, &highPass, false },
                                                             { &lowPass, &otherLowPass, false },
                                                             { &highPass, &highPass, true } })
    {
        auto pair = std::array { *firstTuning, *secondTuning }, alone = pair;

        if (glides)
            for (auto* filters : { &pair, &alone })
                (*filters)[0].glideTo (otherLowPass, 100);

        std::vector<double> first (left.begin(), left.end()), second (right.begin(), right.end());
        auto firstAlone = first, secondAlone = second;

        for (size_t start = 0; start < first.size(); start += 64)
        {
            const auto length = std::min<size_t> (64, first.size() - start);
            cmn::StateVariableFilter::process (pair[0], pair[1], std::span (first).subspan (start, length),
                                               std::span (second).subspan (start, length));
        }

        for (auto& x : firstAlone)
            x = alone[0].process (x);

        for (auto& x : secondAlone)
            x = alone[1].process (x);

        EXPECT_EQ (first, firstAlone) << firstTuning->getGainDb (1000.0, defaultRate);
        EXPECT_EQ (second, secondAlone) << secondTuning->getGainDb (1000.0, defaultRate);
    }
}

TEST (Diffuser, GivesInBlocksTheSamplesOfOneAtATime)
{
    // Stages shorter and longer than a block, in blocks of random lengths up to several runs.
    const auto input = noise (0.5f, 6000);
    std::minstd_rand random (3);

    for (const auto longestDelay : { 40.0, 300.0, 2000.0 })
    {
        Diffuser blocks, samples;
        blocks.reset (longestDelay, 0.6);
        samples.reset (longestDelay, 0.6);
        std::vector<float> actual (input.begin(), input.end()), expected = actual;

        for (auto& x : expected)
            x = samples.process (x);

        for (size_t start = 0; start < actual.size();)
        {
            const auto length = std::min (actual.size() - start, size_t (1 + random() % 200));
            blocks.process (std::span (actual).subspan (start, length));
            start += length;
        }

        EXPECT_EQ (actual, expected) << longestDelay;
    }
}

TEST (SpringReverb, AnEchoIsARisingChirp)
{
    const auto response = playWet (reverbSpring, 2, impulse (seconds (0.075))).left;

    const auto findArrival = [&] (double frequency) { return findSecondsUntil (bandPass (response, frequency), -0.1); };
    EXPECT_GT (findArrival (3800), findArrival (800) + 0.003);
}

} // namespace
} // namespace vyr
