#include "models/DspConvolver.h"
#include "models/DspEq.h"
#include "support/AllocationGuard.h"
#include "support/Analysis.h"

#include <gmock/gmock.h>

#include <thread>

namespace vyr
{
namespace
{

constexpr int blockSize = 64;
constexpr int fadeLength = 2205;

struct GainStage final : VyrEffectDspChain::Dsp
{
    using Dsp::Dsp;

    void prepare (double, int) override { isPrepared = true; }

    void process (const juce::MidiBuffer&, const float* input, float* output, int numSamples) override
    {
        EXPECT_TRUE (isPrepared);
        juce::FloatVectorOperations::multiply (output, input, static_cast<float> (level), numSamples);
    }

    bool isPrepared = false;
};

struct Composite final : VyrEffectDspChain
{
    Composite() : VyrEffectDspChain (test::defaultRate) { ramps[outputGain].setTargetValue (1.0f); }

    void setGains (std::initializer_list<double> gains)
    {
        StageList stages;

        for (const auto gain : gains)
            stages.push_back (std::make_shared<GainStage> (*this, gain));

        updateFilterChain (std::move (stages), true);
    }

    /** In place, as a chain does it. */
    test::Signal play (test::Signal signal)
    {
        return test::processInRandomBlocks (
            std::move (signal), blockSize,
            [this] (float* samples, int count)
            { EXPECT_EQ (test::countAllocations ([&] { process (midi, &samples, &samples, count); }), 0); });
    }

    test::Signal playOnes (int length) { return play (test::Signal (static_cast<size_t> (length), 1.0f)); }

    using VyrEffectDspChain::updateFilterChain;
    const juce::MidiBuffer midi;
};

TEST (EffectDspChain, PlaysItsFirstStagesAtOnceAndRampsItsOutputGain)
{
    Composite model;
    model.setGains ({ 2.0, 3.0 });
    model.prepare (test::defaultRate, blockSize);
    EXPECT_THAT (model.playOnes (100), testing::Each (6.0f));

    model.ramps[Composite::outputGain].setTargetValue (0.5f);
    const auto output = model.playOnes (fadeLength);
    EXPECT_LT (test::largestStep (output), 0.002);
    EXPECT_EQ (output.back(), 3.0f);
}

TEST (EffectDspChain, CrossfadesLinearlyToNewStagesAndToNone)
{
    Composite model;
    model.setGains ({ 2.0 });
    model.prepare (test::defaultRate, blockSize);

    const auto expectFade = [&model] (float from, float to)
    {
        while (model.playOnes (1)[0] == from)
            std::this_thread::yield();

        const auto rest = model.playOnes (2 * fadeLength);

        for (size_t i = 0; i < rest.size(); ++i)
            ASSERT_NEAR (rest[i], std::lerp (from, to, std::min ((i + 2.0) / fadeLength, 1.0)), 1.0e-5) << i;
    };

    model.setGains ({ -3.0 });
    expectFade (2.0f, -3.0f);
    model.setGains ({});
    expectFade (-3.0f, 1.0f);
}

TEST (EffectDspChain, KeepsTheLatestStagesWhenPreparedAgain)
{
    Composite model;
    model.setGains ({ 2.0 });
    model.prepare (test::defaultRate, blockSize);
    model.setGains ({ 3.0 });

    while (model.playOnes (blockSize).back() != 3.0f)
        std::this_thread::yield();

    model.prepare (48000.0, blockSize);
    EXPECT_THAT (model.playOnes (100), testing::Each (3.0f));

    model.setGains ({ 4.0 });
    model.prepare (test::defaultRate, blockSize);
    EXPECT_THAT (model.playOnes (100), testing::Each (4.0f));
}

TEST (EffectDspChain, RunsEqualiserAndConvolverStagesAtThePreparedRate)
{
    constexpr double rate = 96000.0;
    Composite model;

    const auto eq = std::make_shared<Composite::DspEq> (model);
    eq->addBand (cmn::EQBand::Type::peak, 1000.0f, 12.0f, 4.0f);

    const auto response = test::impulse (20, 10);
    const auto convolver = std::make_shared<Composite::DspConvolver> (model);
    convolver->convolver.setImpulse (response.data(), 20, rate);
    convolver->gain = 0.1f;

    model.updateFilterChain ({ eq, convolver }, true);
    model.prepare (rate, blockSize);

    const auto output = model.play (test::sine (1000.0, 1.0f, 19200, rate));
    EXPECT_NEAR (test::levelAtDb (test::skip (output, 9600), 1000.0, rate), 12.0 - 20.0, 0.1);
}

TEST (EffectDspChainThreads, EndsOnTheLastOfManyChangesWithoutAJump)
{
    constexpr float lastGain = 1.5f;
    Composite model;
    model.prepare (test::defaultRate, blockSize);

    const std::jthread editor (
        [&model]
        {
            for (int i = 0; i < 500; ++i)
            {
                model.setGains ({ i % 2 == 0 ? -1.0 : 1.0 });
                std::this_thread::sleep_for (std::chrono::microseconds (i));
            }

            model.setGains ({ lastGain });
        });

    for (float previous = 1.0f; previous != lastGain;)
        for (const auto sample : model.playOnes (blockSize))
            ASSERT_LT (std::abs (sample - std::exchange (previous, sample)), 3.0 / fadeLength);
}

TEST (HandOver, ReplacesWhatWaitsButNeverTouchesWhatFades)
{
    const auto never = [] { return false; };
    HandOver<int> handOver;
    handOver.install (1);
    EXPECT_FALSE (handOver.takePending());

    EXPECT_TRUE (handOver.publish (2, never));
    EXPECT_TRUE (handOver.publish (3, never));
    EXPECT_EQ (handOver.getCurrent(), 1);
    EXPECT_TRUE (handOver.takePending());

    EXPECT_FALSE (handOver.publish (4, [tries = 0]() mutable { return ++tries > 3; }));
    EXPECT_EQ (handOver.getPrevious(), 1);
    EXPECT_EQ (handOver.getCurrent(), 3);
    EXPECT_EQ (handOver.getLatest(), 3);

    handOver.finishFade();
    EXPECT_TRUE (handOver.publish (5, never));
    EXPECT_EQ (handOver.getCurrent(), 3);
    EXPECT_EQ (handOver.getLatest(), 5);
}

} // namespace
} // namespace vyr
