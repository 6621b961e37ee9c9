#include "models/amps/VyrAmpFourteen.h"
#include "models/amps/VyrAmpModelsHead.h"
#include "support/ModelPlayer.h"

#include <gtest/gtest.h>

#include <thread>

namespace vyr
{
namespace
{

using namespace test;
using Id = EffectTypeId;
using Selector = VyrAmpModelsHead;

constexpr int numChoices = 19;

/** Whether two players settle to the same wave, but for a gain. */
void expectSameSound (ModelPlayer& actual, ModelPlayer expected, float gain)
{
    auto wave = expected.playSine (220.0, 0.1f);
    juce::FloatVectorOperations::multiply (wave.data(), gain, wave.size());
    EXPECT_LT (toDb (largestDifference (actual.playSine (220.0, 0.1f), wave)), peakDb (wave) - 50.0);
}

TEST (AmpFourteen, PlaysTheChosenChannelWithTheKnobsThatBothShare)
{
    const ModelPlayer::Steps knobs { { AmpRow::gain, 30 }, { AmpRow::output, 58 } };
    ModelPlayer dual (Id::ampFourteen, { { AmpRow::gain, 30 } });
    EXPECT_EQ (dual.getModel().getCurrentStep (AmpRow::output), 58);
    expectSameSound (dual, ModelPlayer (Id::ampFourteenBlue, knobs), 0.7f);

    for (const auto& [step, channel, head] :
         { std::tuple { 5, 1, Id::ampFourteenRed }, { -3, 0, Id::ampFourteenBlue } })
    {
        dual.set ({ { VyrAmpFourteen::channelIndex, step } });
        EXPECT_EQ (dual.getModel().getCurrentStep (VyrAmpFourteen::channelIndex), channel);
        expectSameSound (dual, ModelPlayer (head, knobs), 0.7f);
    }
}

TEST (AmpFourteen, TheRestingChannelComesInAtItsPresentLevel)
{
    ModelPlayer dual (Id::ampFourteen);
    dual.set ({ { AmpRow::level, 10 } });
    dual.playSine (220.0, 0.1f);
    dual.set ({ { VyrAmpFourteen::channelIndex, 1 } });

    const auto output = dual.play (sine (220.0, 0.1f, 8820));
    EXPECT_NEAR (rmsDb (Samples (output).subspan (900, 600)), rmsDb (skip (output, 4410)), 1.0);
}

TEST (AmpSelector, SwitchesFromItsQuietestHeadToALoudOneWithoutAClick)
{
    ModelPlayer selector (Id::ampModelsHead);
    const auto before = selector.playSine (220.0, 0.1f);
    selector.set ({ { Selector::model, 13 } });

    auto across = selector.play (sine (220.0, 0.1f, 22050));
    const auto after = selector.playSine (220.0, 0.1f);
    across.insert (across.begin(), before.back());

    EXPECT_LT (largestStep (across), 1.1 * std::max (largestStep (before), largestStep (after)));
    EXPECT_LT (peakDb (across), std::max (peakDb (before), peakDb (after)) + 1.0);
    EXPECT_LT (largestStep (Samples (across).first (100)), 2.0 * largestStep (before));
}

TEST (AmpSelector, ItsHeadsAreAboutEquallyLoud)
{
    std::set<double> levels;

    for (int index = 0; index < numChoices; ++index)
        levels.insert (
            rmsDb (ModelPlayer (Id::ampModelsHead, { { Selector::model, index } }).play (strum (0.251f, 44100))));

    EXPECT_EQ (std::ssize (levels), numChoices);
    EXPECT_LT (*levels.rbegin() - *levels.begin(), 8.0);
}

TEST (AmpSelector, ASwitchKeepsTheKnobsAndSurvivesASecondPrepare)
{
    ModelPlayer selector (Id::ampModelsHead, { { Selector::gain, 80 },
                                               { Selector::bass, 20 },
                                               { Selector::middle, 35 },
                                               { Selector::treble, 70 },
                                               { Selector::presence, 90 },
                                               { Selector::level, 0 } });
    selector.set ({ { Selector::model, 17 }, { Selector::master, 40 } });

    const ModelPlayer::Steps knobs { { AmpRow::gain, 80 },   { AmpRow::bass, 20 },     { AmpRow::middle, 35 },
                                     { AmpRow::treble, 70 }, { AmpRow::presence, 90 }, { AmpRow::master, 40 } };
    expectSameSound (selector, ModelPlayer (Id::ampDzHerbert, knobs), 0.0719342f);

    selector.getModel().prepare (defaultRate, ModelPlayer::blockSize);
    expectSameSound (selector, ModelPlayer (Id::ampDzHerbert, knobs), 0.0719342f);
}

TEST (AmpSelector, PassesTheInputThroughWithoutAHead)
{
    const auto input = noise (0.5f, 500);

    for (const auto index : { -1, numChoices })
        EXPECT_EQ (ModelPlayer (Id::ampModelsHead, { { Selector::model, index } }).play (input), input);
}

TEST (AmpSelectorThreads, PlaysOnWhileHeadsAndKnobsChange)
{
    ModelPlayer selector (Id::ampModelsHead);
    std::atomic<bool> isDone = false;

    const std::jthread turner (
        [&]
        {
            for (int index = 0; index <= numChoices; ++index)
                for (int row = Selector::model; row <= Selector::level; ++row)
                    selector.getModel().setCurrentStep (row, index);

            isDone = true;
        });

    while (! isDone)
        EXPECT_TRUE (allFinite (selector.play (noise (0.5f, 512))));
}

} // namespace
} // namespace vyr
