#include "models/tubepreamp/PreampCircuits.h"
#include "models/tubepreamp/VyrTubePreamp.h"
#include "support/AllocationGuard.h"
#include "support/ModelPlayer.h"

#include <gtest/gtest.h>

#include <complex>
#include <thread>

namespace vyr
{
namespace
{

using namespace test;
using enum VyrTubePreamp::Row;
using enum VyrVacuumTube::Variant;

constexpr auto preamp = EffectTypeId::tubePreamp;

TEST (VacuumTube, FallsThroughItsPointsAndHoldsItsEnds)
{
    for (const auto& [variant, atZero, atEnd] :
         { std::tuple { grid68k, 108.333145667, 82.2878822 }, { grid250k, 116.705866704, 93.7636680053 } })
    {
        const auto tube = VyrVacuumTube::load (variant);
        EXPECT_NEAR (tube->lookup (-1.0e12), 249.98706929, 1.0e-6);
        EXPECT_NEAR (tube->lookup (0.0), atZero, 1.0e-6);
        EXPECT_NEAR (tube->lookup (1.0e12), atEnd, 1.0e-6);
        EXPECT_NEAR (tube->lookup (-1.581656), 191.420148, 1.0e-3);

        for (int point = -1000; point < 1000; ++point)
        {
            const auto fall = tube->lookup (point / 200.0) - tube->lookup ((point + 1) / 200.0);
            ASSERT_TRUE (fall > 0.0 && fall < 0.33) << point << " falls by " << fall;
        }
    }

    EXPECT_EQ (VyrVacuumTube::fromTable (juce::MemoryBlock (40, true)), nullptr);
}

TEST (PreampBlocks, TheAllPassAndTheShaperHaveTheirKnownValues)
{
    circuit::LatticeAllPass allPass;

    for (auto input = 1.0; const auto expected : { 0.5, 0.3, 0.129, -0.20094, 0.6251304 })
        EXPECT_NEAR (allPass.process (std::exchange (input, 0.0)), expected, 1.0e-7);

    for (const auto& [x, knee, expected] : { std::array { -10.0, -1.0, -1.0 },
                                             { -0.5, -1.0, -0.5 },
                                             { 10.0, -1.0, 10.0 },
                                             { -1.0, -0.01, -0.0303 },
                                             { 1.0, -0.01, 0.9797 },
                                             { 0.0, -0.3, 0.0 } })
        EXPECT_NEAR (BiasShiftShaper::shape (x, knee), expected, 1.0e-4);
}

TEST (TubePreamp, ASmallSignalGetsTheGainOfThreeTriodesWithCathodeFeedback)
{
    constexpr auto frequency = 400.0;
    const auto lowPass = [] (double corner) { return 1.0 / std::complex (1.0, frequency / corner); };
    auto expected = std::pow (lowPass (6531.0), 2);

    for (const auto& [variant, bias, feedback, corner] : { std::tuple { grid68k, 1.581656, 0.027, 86.0 },
                                                           { grid250k, 1.204285, 0.015, 132.0 },
                                                           { grid250k, 0.840703, 0.0082, 194.0 } })
    {
        const auto tube = VyrVacuumTube::load (variant);
        const auto slope = (tube->lookup (0.005 - bias) - tube->lookup (-0.005 - bias)) / 0.01;
        const auto oneSample = std::polar (1.0, -juce::MathConstants<double>::twoPi * frequency / defaultRate);
        expected *= 0.025 * (1.0 - lowPass (31.0)) * slope / (1.0 - slope * feedback * lowPass (corner) * oneSample);
    }

    ModelPlayer clean (preamp, { { schematic, 1 }, { drive, 0 } });
    EXPECT_NEAR (clean.measureGainDb (frequency, 0.01f), toDb (std::abs (expected)), 0.1);
}

TEST (TubePreamp, WithoutStagesOnlyTheOutputKnobActs)
{
    EXPECT_NEAR (ModelPlayer (preamp, { { drive, 100 }, { output, 0 } }).measureGainDb (440.0, 0.5f), -20.0, 0.01);
}

TEST (TubePreamp, TheShelvingToneStackHasItsResponse)
{
    for (const auto& [middleStep, frequency, gainDb] :
         { std::tuple { 50, 50.0, -6.35 }, { 50, 1200.0, -0.40 }, { 50, 10000.0, 0.0 }, { 100, 1200.0, 8.27 } })
    {
        ModelPlayer player (preamp, { { toneStack, 1 }, { middle, middleStep } }, 48000.0);
        EXPECT_NEAR (player.measureGainDb (frequency, 0.1f), toDb (1.53401) + gainDb, 0.02) << frequency;
    }
}

TEST (TubePreamp, EveryToneStackFollowsItsKnobsWhileItPlays)
{
    for (int index = 1; index <= VyrTubePreamp::numToneStacks; ++index)
    {
        for (const auto& [row, frequency] : { std::pair { bass, 60.0 }, { middle, 700.0 }, { treble, 5000.0 } })
        {
            ModelPlayer player (preamp, { { toneStack, index }, { row, 0 } });
            const auto turnedDown = player.measureGainDb (frequency, 0.1f);
            player.set ({ { row, 100 } });
            EXPECT_GT (player.measureGainDb (frequency, 0.1f), turnedDown + 2.0) << index << ", row " << row;
        }
    }
}

using Schematic = testing::TestWithParam<int>;

TEST_P (Schematic, SoundsAndThenSettlesOnSilence)
{
    for (const auto rate : { 44100.0, 96000.0 })
    {
        ModelPlayer player (preamp, { { schematic, GetParam() }, { stageGain, 40 }, { drive, 100 } }, rate);
        EXPECT_GT (rmsDb (player.playSine (220.0, 0.25f)), -50.0);
        EXPECT_TRUE (allFinite (player.play (hostileInput (2000))));

        const auto length = juce::roundToInt (rate);
        EXPECT_LT (peakDb (skip (player.play (silence (length)), length * 3 / 4)), -80.0) << rate;
    }
}

TEST_P (Schematic, EveryKnobIsHeardAndNoneMakesItAllocate)
{
    const auto chord = strum (0.25f, 6000);
    const auto atDefaults = ModelPlayer (preamp, { { schematic, GetParam() } }).play (chord);

    for (const auto row : { stageGain, drive, level, wetDry })
    {
        ModelPlayer player (preamp, { { schematic, GetParam() } });
        player.set ({ { row, 0 } });
        auto& model = player.getModel();

        const auto turned = processInRandomBlocks (
            chord, ModelPlayer::blockSize,
            [&] (float* samples, int count)
            { EXPECT_EQ (countAllocations ([&] { model.process ({}, &samples, &samples, count); }), 0); });

        EXPECT_GT (toDb (largestDifference (turned, atDefaults)), peakDb (atDefaults) - 30.0) << "row " << row;
    }
}

INSTANTIATE_TEST_SUITE_P (, Schematic, testing::Range (1, VyrTubePreamp::numSchematics + 1));

TEST (TubePreampThreads, PlaysOnWhileStagesAndKnobsChange)
{
    ModelPlayer player (preamp);

    const std::jthread audio (
        [&, chord = strum (0.25f, 512)] (std::stop_token stop)
        {
            while (! stop.stop_requested())
                EXPECT_TRUE (allFinite (player.play (chord)));
        });

    for (int change = 0; change < 100; ++change)
    {
        auto& model = player.getModel();
        const auto row = change % model.getNumParameters();
        model.setCurrentStep (row, change * 7 % (model.getNumSteps (row) + 1));
        juce::Thread::sleep (1);
    }
}

} // namespace
} // namespace vyr
