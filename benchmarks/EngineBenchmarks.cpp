#include "support/HeadlessEngine.h"

#include <benchmark/benchmark.h>

namespace
{

/** What the processor costs around the chain. "realTime" is the number of seconds that it plays in one second. */
void emptyPreset (benchmark::State& state)
{
    constexpr int blockSize = 64;
    const auto sampleRate = static_cast<double> (state.range (0));

    test::HeadlessEngine engine (sampleRate, blockSize);
    engine->setInputMode (state.range (1) == 2 ? vyr::InputMode::both : vyr::InputMode::left);

    const auto input = test::noise (0.25f, blockSize);
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;

    for ([[maybe_unused]] auto iteration : state)
    {
        block.copyFrom (0, 0, input.data(), blockSize);
        block.copyFrom (1, 0, input.data(), blockSize);
        engine->processBlock (block, midi);
    }

    state.counters["realTime"] = { blockSize / sampleRate, benchmark::Counter::kIsIterationInvariantRate };
}

BENCHMARK (emptyPreset)
    ->Name ("engine/emptyPreset")
    ->ArgNames ({ "rate", "inputs" })
    ->ArgsProduct ({ { 44100, 48000, 96000 }, { 1, 2 } });

} // namespace
