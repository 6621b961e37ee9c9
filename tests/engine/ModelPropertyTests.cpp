#include "engine/CreateEffect.h"
#include "models/GlidingEffect.h"
#include "support/AllocationGuard.h"
#include "support/EffectRig.h"

#include <gtest/gtest.h>

#include <random>
#include <thread>

namespace vyr
{

/** Keeps a dump of the entry's bytes out of the tests' names. */
static void PrintTo (const ModelEntry& entry, std::ostream* stream)
{
    *stream << entry.className;
}

namespace
{

using namespace test;

/** A chord, then hiss that fades from loud to nothing: every frequency at every level, and time for two echoes. */
const Signal& getPhrase()
{
    static const auto phrase = []
    {
        auto signal = strum (0.25f, seconds (0.4));
        auto gain = 1.0f;

        for (const auto sample : noise (0.1f, seconds (0.7)))
            signal.push_back (sample * (gain *= 0.99975f));

        return signal;
    }();

    return phrase;
}

/** A steady note without a start that could be taken for a click. */
const Signal& getHum()
{
    static const auto hum = []
    {
        auto signal = sine (207.0, 0.1f, seconds (1.3));

        for (int i = 0, fadeLength = seconds (0.1); i < fadeLength; ++i)
            signal[static_cast<size_t> (i)] *= static_cast<float> (i) / static_cast<float> (fadeLength);

        return signal;
    }();

    return hum;
}

Signal excerpt (const Signal& signal, double from, double to)
{
    return { signal.begin() + seconds (from), signal.begin() + seconds (to) };
}

/** The second difference is a thousandth of the hum's amplitude, and the whole of a jump. */
double sharpestBend (const StereoSignal& signal)
{
    auto sharpest = 0.0;

    for (auto slopes : { signal.left, signal.right })
    {
        std::adjacent_difference (slopes.begin(), slopes.end(), slopes.begin());
        sharpest = std::max (sharpest, largestStep (skip (slopes, 1)));
    }

    return sharpest;
}

double peakOf (const StereoSignal& signal)
{
    return juce::Decibels::decibelsToGain (std::max (peakDb (signal.left), peakDb (signal.right)), silenceDb);
}

/** Whether in some 50 ms the two differ by more than a tenth of their peak, and by more than -90 dB. */
bool differAudibly (Samples a, Samples b)
{
    constexpr auto window = static_cast<size_t> (seconds (0.05));

    for (size_t start = 0; start + window <= a.size(); start += window)
    {
        const auto x = a.subspan (start, window), y = b.subspan (start, window);

        if (toDb (largestDifference (x, y)) > std::max ({ peakDb (x) - 20.0, peakDb (y) - 20.0, -90.0 }))
            return true;
    }

    return false;
}

/** Note lengths are left out. */
int getHighestPlainStep (const VyrParamInfo& param)
{
    return param.getMaximum() - param.getTempoKind();
}

class EveryModel : public testing::TestWithParam<ModelEntry>
{
protected:
    const EffectTypeId typeId = GetParam().typeId;
};

class CatalogueEffect : public EveryModel
{
protected:
    /** What a player can turn. */
    EffectRig::Settings getHighestSteps() const
    {
        EffectRig::Settings steps;

        for (const auto& param : entry.getParams())
            if (! param->isInvisible() && param->getKind() != ParamKind::data)
                steps[param->getName()] = getHighestPlainStep (*param);

        return steps;
    }

    bool isAudible (const juce::String& name, int highest, EffectRig::Settings others) const
    {
        others[name] = 0;
        const auto low = EffectRig (typeId, others).play (getPhrase());
        others[name] = highest;
        const auto high = EffectRig (typeId, others).play (getPhrase());
        return differAudibly (low.left, high.left) || differAudibly (low.right, high.right);
    }

    const VyrEffectInfo& entry = *getAllEntries().at (typeId);
};

using CatalogueEffectThreads = CatalogueEffect;

TEST_P (EveryModel, SoundsTheSameInBlocksOfAnyLengthsAndNeverAllocates)
{
    const auto expected = EffectRig (typeId).play (getPhrase());
    const auto lengths = randomBlockLengths (static_cast<int> (getPhrase().size()), EffectRig::blockSize);
    StereoSignal actual { getPhrase(), getPhrase() };
    EffectRig rig (typeId);

    const AllocationGuard guard;

    for (size_t done = 0; const auto length : lengths)
    {
        rig.process (&actual.left[done], &actual.right[done], length);
        done += static_cast<size_t> (length);
    }

    EXPECT_EQ (guard.getCount(), 0);
    EXPECT_GT (peakOf (expected), 0.001);
    EXPECT_LT (largestDifference (actual.left, expected.left), 1.0e-4 * peakOf (expected));
    EXPECT_LT (largestDifference (actual.right, expected.right), 1.0e-4 * peakOf (expected));
}

TEST_P (EveryModel, StaysFiniteWhenOverloadedAndThenFallsSilent)
{
    constexpr auto longestTailSeconds = 20;
    constexpr auto silent = 3.0e-5; // -90 dB

    EffectRig rig (typeId);
    auto output = rig.play (noise (4.0f, seconds (0.1)));
    EXPECT_TRUE (allFinite (output.left) && allFinite (output.right));

    for (int second = 0; second == 0 || (second < longestTailSeconds && peakOf (output) >= silent); ++second)
        output = rig.play (silence (seconds (1.0)));

    EXPECT_LT (peakOf (output), silent);
}

TEST_P (CatalogueEffect, HasTheCataloguesChannelsAndSteps)
{
    const auto model = createEffect (typeId, defaultRate);
    EXPECT_EQ (model->getNumOutputs(), entry.isStereo() ? 2 : 1);

    // An index beyond the table is the model's own affair; that it is heard is checked below.
    for (const auto& param : entry.getParams())
    {
        if (param->getIndex() < model->getNumParameters())
        {
            EXPECT_EQ (model->getNumSteps (param->getIndex()), getHighestPlainStep (*param)) << param->getName();
        }
    }
}

TEST_P (CatalogueEffect, HasNoKnobThatCannotBeHeard)
{
    const auto knobs = getHighestSteps();

    for (const auto& knob : knobs)
    {
        // It may depend on another one that is off by default.
        const auto isHeardWith = [&] (const auto& other) { return isAudible (knob.first, knob.second, { other }); };
        EXPECT_TRUE (isHeardWith (knob) || std::ranges::any_of (knobs, isHeardWith)) << knob.first;
    }
}

TEST_P (CatalogueEffect, NeitherClicksNorZipsWhenAKnobJumpsFromEndToEnd)
{
    for (const auto& [name, highest] : getHighestSteps())
    {
        EffectRig rig (typeId, { { name, 0 } });
        const auto low = rig.play (excerpt (getHum(), 0.0, 0.55));
        const auto high = EffectRig (typeId, { { name, highest } }).play (excerpt (getHum(), 0.0, 0.55));

        auto moved = low;

        for (const auto& [step, from, to] : { std::tuple { highest, 0.55, 0.75 }, { 0, 0.75, 1.3 } })
        {
            rig.turn (name, step);
            rig.waitForStages();
            const auto next = rig.play (excerpt (getHum(), from, to));
            moved.left.insert (moved.left.end(), next.left.begin(), next.left.end());
            moved.right.insert (moved.right.end(), next.right.begin(), next.right.end());
        }

        // A ramp that moves once a block takes steps of 3 %.
        const auto allowed = 3.0 * std::max (sharpestBend (low), sharpestBend (high)) + 0.005 * peakOf (moved);
        EXPECT_LE (sharpestBend (moved), allowed) << name;
    }
}

TEST_P (CatalogueEffect, SweepsEveryKnobAsSmoothlyAsRetuningAtEverySample)
{
    constexpr auto numBlocks = seconds (0.6) / EffectRig::blockSize;
    constexpr auto numTurns = numBlocks * 5 / 6;
    constexpr auto blocksPerFade = seconds (standardRampSeconds) / EffectRig::blockSize + 1;
    const auto isGliding = dynamic_cast<GlidingEffect*> (&EffectRig (typeId).getFilter().getModel()) != nullptr;
    const auto step = [] (const StereoSignal& s) { return std::max (largestStep (s.left), largestStep (s.right)); };

    // Whole blocks only: a tail left as it came in would step where it begins.
    const auto getSweptHum = []
    {
        auto hum = excerpt (getHum(), 0.1, 0.1 + 0.6);
        hum.resize (numBlocks * EffectRig::blockSize);
        return hum;
    };

    for (const auto& [name, highest] : getHighestSteps())
    {
        // A host's automation, from end to end in half a second and a new step every block. A model built of stages
        // takes new ones once its last fade is over, which its builder waits for, so it is given them as often.
        const auto play = [&, name = name, highest = highest] (bool retunesEverySample)
        {
            EffectRig rig (typeId, { { name, 0 } });

            if (isGliding)
                dynamic_cast<GlidingEffect&> (rig.getFilter().getModel()).setRetuningEverySample (retunesEverySample);

            StereoSignal signal { getSweptHum(), getSweptHum() };

            for (int block = 0; block < numBlocks; ++block)
            {
                if (isGliding || block % blocksPerFade == 0)
                {
                    rig.turn (name, highest * std::min (block, numTurns) / numTurns);
                    rig.waitForStages();
                }

                const auto offset = static_cast<size_t> (block * EffectRig::blockSize);
                rig.process (&signal.left[offset], &signal.right[offset], EffectRig::blockSize);
            }

            return signal;
        };

        const auto usual = play (false);

        if (isGliding)
        {
            // No step beyond the plain form's, and the second difference, where a zipper would show first, nowhere
            // twice its.
            const auto plain = play (true);
            EXPECT_LE (step (usual), step (plain) * 1.01) << name;
            EXPECT_LE (sharpestBend (usual), sharpestBend (plain) * 2.0) << name;
            continue;
        }

        // Stages have no form that follows the knob at every sample. The knob held still at points along the way
        // plays the steps that the sound has there, and the fades between stages may bend it as little as a jump.
        auto stillStep = 0.0, stillBend = 0.0;

        for (int point = 0; point <= 4; ++point)
        {
            const auto still = EffectRig (typeId, { { name, highest * point / 4 } }).play (getSweptHum());
            stillStep = std::max (stillStep, step (still));
            stillBend = std::max (stillBend, sharpestBend (still));
        }

        EXPECT_LE (step (usual), stillStep * 1.01 + 0.005 * peakOf (usual)) << name;
        EXPECT_LE (sharpestBend (usual), 3.0 * stillBend + 0.005 * peakOf (usual)) << name;
    }
}

/** A knob moved from its start to its top and back in two seconds, under a 1 kHz tone at -12 dBFS that has sounded
    for a while with the knob at its start: as a host's automation moves it once a block, as a controller does in its
    128 steps, or set before every sample of the model fed a sample at a time (a gliding model in its plain form,
    retuned at every sample); or the knob standing still. */
class KnobSweep
{
public:
    enum class Mover
    {
        hostOnceABlock,
        controllerSteps,
        everySample,
        hostInSingleSamples
    };

    /** The other knobs as given. Where the model makes harmonics of the tone, its spread is measured between them. */
    KnobSweep (EffectTypeId type, const VyrParamInfo& knob, EffectRig::Settings otherKnobs)
        : typeId (type),
          param (knob),
          others (std::move (otherKnobs))
    {
        for (const auto share : { 0.0, 1.0 })
        {
            const auto still =
                play ([share] (int) { return share; }, leadSeconds, EffectRig::blockSize, EffectRig::blockSize, false);
            distorts = distorts || thdDb (still.left, toneHz) > cleanDb || thdDb (still.right, toneHz) > cleanDb;
        }
    }

    /** How much of what comes out over the move lies more than 100 Hz from the tone, or from each of its harmonics:
        a knob that steps spreads it. */
    double measureOffToneDb (Mover mover) const
    {
        const auto sweepLength = seconds (sweepSeconds);

        const auto travel = [&] (int sample)
        {
            const auto position = 1.0 - std::abs (1.0 - 2.0 * sample / sweepLength);
            return mover == Mover::controllerSteps ? std::round (position * 127.0) / 127.0 : position;
        };

        switch (mover)
        {
            case Mover::everySample:
                return measure (play (travel, sweepSeconds, 1, 1, true));
            case Mover::hostInSingleSamples:
                return measure (play (travel, sweepSeconds, 1, EffectRig::blockSize, false));
            default:
                return measure (play (travel, sweepSeconds, EffectRig::blockSize, EffectRig::blockSize, false));
        }
    }

    /** The most that the model spreads the tone by itself, with the knob standing still at points along its way. */
    double measureStillDb() const
    {
        auto most = silenceDb;

        for (const auto share : { 0.0, 0.25, 0.5, 0.75, 1.0 })
            most = std::max (most, measure (play ([share] (int) { return share; }, stillSeconds, EffectRig::blockSize,
                                                  EffectRig::blockSize, false)));

        return most;
    }

    static constexpr auto cleanDb = -60.0;

private:
    /** The knob stands still as long as it moves, so that a model with a long memory, as a delay fed back, has built
        up as much of its own spread. */
    static constexpr auto toneHz = 1000.0, distanceHz = 100.0, leadSeconds = 0.5, sweepSeconds = 2.0,
                          stillSeconds = sweepSeconds;

    /** travel (sample of the move) gives the knob's place from 0 to 1, which is set before every stepLength samples;
        blockLength divides stepLength. */
    template <typename Travel>
    StereoSignal play (Travel&& travel, double moveSeconds, int blockLength, int stepLength, bool setsModel) const
    {
        // A model that holds what it has heard, as a reverb does, would spread the tone's start over the move; faded
        // in, the start spreads nothing into what it holds.
        const auto lead = seconds (leadSeconds), length = lead + seconds (moveSeconds);
        auto tone = sine (toneHz, juce::Decibels::decibelsToGain (-12.0f), length);

        for (int i = 0, fade = seconds (0.02); i < fade; ++i)
            tone[static_cast<size_t> (i)] *= static_cast<float> (i) / static_cast<float> (fade);

        const auto highest = getHighestPlainStep (param);
        auto settings = others;
        settings[param.getName()] = juce::roundToInt (travel (0) * highest);
        StereoSignal signal { tone, tone };
        EffectRig rig (typeId, settings);
        auto& model = rig.getFilter().getModel();

        if (auto* const gliding = dynamic_cast<GlidingEffect*> (&model))
            gliding->setRetuningEverySample (setsModel);

        // The knob goes as a preset's steps reach the model, or, for the reference, straight to the model's value
        // between the steps.
        const auto setKnob = [&] (double place)
        {
            if (! setsModel)
            {
                rig.turn (param.getName(), juce::roundToInt (place * highest));
                rig.waitForStages();
                return;
            }

            const auto index = param.getIndex();
            const auto step = static_cast<float> (place * highest);
            model.setParameterValue (index, step * model.getParameterStep (index) + model.getParameterMin (index),
                                     false);
        };

        for (int done = 0; done < length; done += blockLength)
        {
            if (done % stepLength == 0)
                setKnob (travel (std::max (0, done - lead)));

            const auto count = std::min (blockLength, length - done);
            rig.process (&signal.left[static_cast<size_t> (done)], &signal.right[static_cast<size_t> (done)], count);
        }

        signal.left.erase (signal.left.begin(), signal.left.begin() + lead);
        signal.right.erase (signal.right.begin(), signal.right.begin() + lead);
        return signal;
    }

    double measure (const StereoSignal& signal) const
    {
        const auto measureOne = [this] (const Signal& side)
        { return distorts ? offHarmonicsDb (side, toneHz, distanceHz) : offToneDb (side, toneHz, distanceHz); };

        return std::max (measureOne (signal.left), measureOne (signal.right));
    }

    const EffectTypeId typeId;
    const VyrParamInfo& param;
    const EffectRig::Settings others;
    bool distorts = false;
};

TEST_P (CatalogueEffect, SweepsEveryKnobThereAndBackAsOneMove)
{
    constexpr auto allowanceDb = 3.0;
    using enum KnobSweep::Mover;

    // An oscillator spreads the tone by itself: the knobs are swept with its depth at 0, by the catalogue's name for
    // it, where its rate has nothing to move. A rate without a depth is swept as it sounds.
    const auto isOscillatorDepth = [] (const juce::String& name) { return name == "Depth"; };
    EffectRig::Settings stillOscillator;

    for (const auto& param : entry.getParams())
        if (isOscillatorDepth (param->getName()))
            stillOscillator[param->getName()] = 0;

    for (const auto& param : entry.getParams())
    {
        // Lists and switches are no knobs, nor is a number of two steps.
        const auto kind = param->getKind();

        if (param->isInvisible() || kind == ParamKind::data || kind == ParamKind::list || kind == ParamKind::toggle
            || getHighestPlainStep (*param) < 2)
            continue;

        auto others = stillOscillator;
        others.erase (param->getName());
        const KnobSweep sweep (typeId, *param, others);
        const auto byHost = sweep.measureOffToneDb (hostOnceABlock);
        const auto byController = sweep.measureOffToneDb (controllerSteps);

        if (std::max (byHost, byController) <= KnobSweep::cleanDb)
            continue;

        // The reference is the model fed a sample at a time, which must then play as it does in blocks. Where the
        // model spreads the tone by itself, the move may spread it no further than the knob standing still does.
        const auto reference = sweep.measureOffToneDb (everySample);
        const auto still = sweep.measureStillDb();
        EXPECT_NEAR (sweep.measureOffToneDb (hostInSingleSamples), byHost, 1.0) << param->getName();

        for (const auto& [moved, how] : { std::pair (byHost, " by the host"), { byController, " by MIDI" } })
        {
            EXPECT_LE (moved, std::max (KnobSweep::cleanDb, reference + allowanceDb)) << param->getName() << how;
            EXPECT_LE (moved, std::max (KnobSweep::cleanDb, still + allowanceDb)) << param->getName() << how;
        }
    }
}

TEST_P (CatalogueEffectThreads, PlaysOnWhileAnotherThreadTurnsEveryKnob)
{
    constexpr auto numRounds = 12;
    const auto piece = excerpt (getPhrase(), 0.0, 0.06);
    EffectRig rig (typeId);
    std::atomic<int> numPlayed = 0;

    const std::jthread turner (
        [&]
        {
            std::mt19937 random (1);

            for (int round = 0; round < numRounds; ++round)
            {
                // Both ends are as likely as all that lies between them.
                for (const auto& [name, highest] : getHighestSteps())
                    rig.turn (name, std::uniform_int_distribution (-highest, 2 * highest) (random));

                numPlayed.wait (round);
            }
        });

    for (; numPlayed < numRounds; ++numPlayed, numPlayed.notify_one())
    {
        StereoSignal signal { piece, piece };
        const AllocationGuard guard;

        for (size_t done = 0; done + EffectRig::blockSize <= piece.size(); done += EffectRig::blockSize)
            rig.process (&signal.left[done], &signal.right[done], EffectRig::blockSize);

        EXPECT_EQ (guard.getCount(), 0);
        EXPECT_TRUE (allFinite (signal.left) && allFinite (signal.right));
    }
}

std::vector<ModelEntry> getCatalogueModels()
{
    std::vector<ModelEntry> models;
    std::ranges::copy_if (getModelTable(), std::back_inserter (models),
                          [] (const auto& model) { return getAllEntries().contains (model.typeId); });
    return models;
}

std::string getClassName (const testing::TestParamInfo<ModelEntry>& info)
{
    return info.param.className;
}

INSTANTIATE_TEST_SUITE_P (, EveryModel, testing::ValuesIn (getModelTable().begin(), getModelTable().end()),
                          getClassName);
INSTANTIATE_TEST_SUITE_P (, CatalogueEffect, testing::ValuesIn (getCatalogueModels()), getClassName);
INSTANTIATE_TEST_SUITE_P (, CatalogueEffectThreads, testing::ValuesIn (getCatalogueModels()), getClassName);

} // namespace
} // namespace vyr
