#include "engine/CreateEffect.h"
#include "engine/CreateFilter.h"
#include "models/tubepreamp/VyrTubePreamp.h"
#include "support/Presets.h"
#include "support/Signals.h"

#include <benchmark/benchmark.h>

namespace
{

constexpr int blockSize = 64;
constexpr int loopLength = 1024 * blockSize;

/** With the catalogue's defaults, for a model that has an entry there. */
std::shared_ptr<vyr::VyrFilter> makeFilter (vyr::EffectTypeId typeId)
{
    if (const auto effect = test::makeEffect (typeId))
        return vyr::createFilter (*effect, { test::defaultRate, vyr::defaultTempo });

    return std::make_shared<vyr::VyrFilter> (typeId, test::defaultRate);
}

/** One model in its chain element. "realTime" is the number of seconds that it plays in one second. */
void play (benchmark::State& state, const std::shared_ptr<vyr::VyrFilter>& filter, float amplitude)
{
    filter->prepare (test::defaultRate, blockSize);

    const juce::ScopedNoDenormals noDenormals;
    const juce::MidiBuffer midi;
    const auto input = amplitude > 0.0f ? test::strum (amplitude, loopLength) : test::silence (loopLength);
    float left[blockSize], right[blockSize];
    int position = 0;

    for ([[maybe_unused]] auto iteration : state)
    {
        const auto* const in = input.data() + position;
        filter->process ({ midi, in, in, in, left, right, blockSize });
        benchmark::DoNotOptimize (left);
        position = (position + blockSize) % loopLength;
    }

    state.counters["realTime"] = { blockSize / test::defaultRate, benchmark::Counter::kIsIterationInvariantRate };
}

void model (benchmark::State& state, vyr::EffectTypeId typeId, float amplitude)
{
    play (state, makeFilter (typeId), amplitude);
}

/** By default the preamp has no stages. Here it has each schematic, and the dearest tone stack. */
void preamp (benchmark::State& state)
{
    const auto filter = makeFilter (vyr::EffectTypeId::tubePreamp);
    filter->setCurrentStep (vyr::VyrTubePreamp::schematic, static_cast<int> (state.range (0)));
    filter->setCurrentStep (vyr::VyrTubePreamp::toneStack, 1);
    play (state, filter, 0.25f);
}

BENCHMARK (preamp)->DenseRange (1, vyr::VyrTubePreamp::numSchematics);

[[maybe_unused]] const bool isRegistered = []
{
    for (const auto& entry : vyr::getModelTable())
    {
        const auto name = std::string ("model/") + entry.className;
        benchmark::RegisterBenchmark ((name + "/chord").c_str(), model, entry.typeId, 0.25f);
        benchmark::RegisterBenchmark ((name + "/silence").c_str(), model, entry.typeId, 0.0f);
    }

    return true;
}();

} // namespace
