#include "engine/KnobBindings.h"
#include "support/Presets.h"
#include "support/Signals.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{

using namespace vyr;

/** Keeps the last value that the audio thread has given its one parameter, a step from 0 to 100. */
struct Recorder final : VyrEffectDsp
{
    Recorder() : VyrEffectDsp (test::defaultRate)
    {
        static constexpr ParamDefRow parameters[] { { "Gain", 0, 100, 25 } };
        numInputs = numOutputs = 2;
        setParameterTable (parameters);
    }

    EffectTypeId getTypeId() const override { return EffectTypeId::gain; }
    void setParameter (int, float) override {}
    bool takesValuesOnAudioThread (int) const noexcept override { return true; }
    void setParameterOnAudioThread (int, float value) noexcept override { played = value; }
    void process (const juce::MidiBuffer&, const float* const*, float* const*, int) override {}

    std::atomic<float> played { -1.0f };
};

/** How many blocks play the step of a preset that lags one value behind the knob that moves. The booster's Gain is on
    that knob, and on Control 1 too if asked, which stands still. The builder offers it, over and over, the step of such
   a preset, and then that of a preset that has caught up; the knob moves to the step that the preset has too before
    every block, so only the lagging offer stands out. */
int countLaggingBlocks (bool alsoOnAControl)
{
    constexpr int knob = 2, knobStep = 50, lateStep = 10, numBlocks = 1'000'000;

    const auto effect = test::makeEffect (EffectTypeId::gain, { knobStep });
    effect->setAssignment (AssignmentList::automation, 0, knob, 0.0, 1.0);

    if (alsoOnAControl)
        effect->setAssignment (AssignmentList::controller, 0, 0, 0.0, 1.0);

    const auto recorder = std::make_shared<Recorder>();
    HostKnobs knobs;

    // As in a chain, the filters outlive their bindings.
    const FilterList filters { std::make_shared<VyrFilter> (recorder) };
    KnobBindings bindings ({ effect }, filters, {}, defaultTempo);

    const auto late = effect->clone();
    late->setParamValue (0, lateStep);
    std::atomic<std::uint32_t> newestCount { 0 };
    std::atomic<bool> isDone { false };

    std::thread builder (
        [&]
        {
            while (! isDone)
            {
                HostKnobs::Counts counts {};
                counts[knob] = newestCount;
                const auto caughtUp = counts;
                counts[knob] -= 1;
                bindings.offer (0, *late->getParam (0), counts);
                bindings.offer (0, *effect->getParam (0), caughtUp);
            }
        });

    auto numLatePlayed = 0;

    for (int block = 0; block < numBlocks && numLatePlayed == 0; ++block)
    {
        newestCount = knobs.store (knob, knobStep / 100.0f);
        bindings.follow (knobs, defaultTempo);
        numLatePlayed += recorder->played == static_cast<float> (lateStep) ? 1 : 0;
    }

    isDone = true;
    builder.join();
    EXPECT_EQ (recorder->played, static_cast<float> (knobStep));
    return numLatePlayed;
}

TEST (KnobBindingsThreads, AnOfferThatTheBuilderReplacesWhileTheAudioThreadLooksAtItIsJudgedByItsOwnCount)
{
    EXPECT_EQ (countLaggingBlocks (false), 0);
}

TEST (KnobBindingsThreads, AnOfferOnAParameterThatAControlMovesTooWaitsUntilBothAreOfferedTheSameStep)
{
    // The Control's lagging offer carries a count that is right, as the Control stands still; what gives it away is
    // the knob's offer, which the builder is about to replace with the same step.
    EXPECT_EQ (countLaggingBlocks (true), 0);
}

TEST (HostKnobsThreads, AValueIsReadWithTheCountThatItWasStoredWith)
{
    // A host that stores its values off the audio thread: each value is the count that it is stored with.
    constexpr int slot = 3;
    constexpr std::uint32_t numStores = 2'000'000;
    HostKnobs knobs;
    std::atomic<bool> isDone { false };

    std::thread host (
        [&]
        {
            for (std::uint32_t i = 1; i <= numStores; ++i)
                knobs.store (slot, static_cast<float> (i));

            isDone = true;
        });

    auto numMismatched = 0;

    while (! isDone)
        if (const auto [count, value] = knobs.read (slot); count > 0 && value != static_cast<float> (count))
            ++numMismatched;

    host.join();
    EXPECT_EQ (numMismatched, 0);
    EXPECT_EQ (knobs.read (slot).count, numStores);
}

} // namespace
