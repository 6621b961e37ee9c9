#include "dsp/FftConvolver.h"

#include "support/Signals.h"

#include <benchmark/benchmark.h>
#include <juce_dsp/juce_dsp.h>

namespace
{

constexpr auto blockSize = 64;

test::Signal makeImpulse (const benchmark::State& state)
{
    return test::noise (0.01f, static_cast<int> (state.range (0)), 2);
}

void convolver (benchmark::State& state)
{
    const auto impulse = makeImpulse (state);
    cmn::FftConvolver subject;
    subject.setImpulse (impulse.data(), static_cast<int> (impulse.size()), test::defaultRate);
    subject.prepare (test::defaultRate, blockSize);

    const auto input = test::noise (0.5f, blockSize);
    auto output = input;

    for ([[maybe_unused]] auto iteration : state)
    {
        subject.process (input.data(), output.data(), blockSize);
        benchmark::DoNotOptimize (output.data());
    }
}

/** The yardstick: JUCE's own convolver, also mono and without latency. */
void juceConvolver (benchmark::State& state)
{
    using Convolution = juce::dsp::Convolution;

    const auto impulse = makeImpulse (state);
    juce::AudioBuffer<float> response (1, static_cast<int> (impulse.size()));
    response.copyFrom (0, 0, impulse.data(), response.getNumSamples());

    Convolution subject;
    subject.loadImpulseResponse (std::move (response), test::defaultRate, Convolution::Stereo::no,
                                 Convolution::Trim::no, Convolution::Normalise::no);
    subject.prepare ({ test::defaultRate, blockSize, 1 });

    if (subject.getCurrentIRSize() != std::ssize (impulse))
        return state.SkipWithError ("the impulse has not been loaded");

    const auto input = test::noise (0.5f, blockSize);
    auto output = input;
    const auto* const inputChannel = input.data();
    auto* const outputChannel = output.data();
    const juce::dsp::AudioBlock<const float> inputBlock (&inputChannel, 1, blockSize);
    juce::dsp::AudioBlock<float> outputBlock (&outputChannel, 1, blockSize);

    for ([[maybe_unused]] auto iteration : state)
    {
        subject.process (juce::dsp::ProcessContextNonReplacing<float> (inputBlock, outputBlock));
        benchmark::DoNotOptimize (output.data());
    }
}

BENCHMARK (convolver)->Arg (512)->Arg (4096)->Arg (22050)->Arg (441000);
BENCHMARK (juceConvolver)->Arg (512)->Arg (4096)->Arg (22050)->Arg (441000);

} // namespace
