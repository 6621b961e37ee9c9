#include "engine/CreateEffect.h"
#include "engine/CreateFilter.h"
#include "models/GlidingEffect.h"
#include "models/VyrEffectDspChain.h"
#include "models/tubepreamp/VyrTubePreamp.h"
#include "support/EffectRig.h"
#include "support/Presets.h"
#include "support/Signals.h"

#include <benchmark/benchmark.h>

namespace
{

constexpr int blockSize = 64;
constexpr int loopLength = 1024 * blockSize;

/** The rate of the rigs, at which the program mostly plays: the chord is played at it too. */
constexpr double deviceRate = 48000.0;

/** With the catalogue's defaults, for a model that has an entry there. */
std::shared_ptr<vyr::VyrFilter> makeFilter (vyr::EffectTypeId typeId, double rate = test::defaultRate)
{
    if (const auto effect = test::makeEffect (typeId))
        return vyr::createFilter (*effect, { rate, vyr::defaultTempo });

    return std::make_shared<vyr::VyrFilter> (typeId, rate);
}

/** Called before each block with the block's number. */
using Steer = std::function<void (int block)>;

/** One model in its chain element. "realTime" is the number of seconds that it plays in one second. */
void play (benchmark::State& state, const std::shared_ptr<vyr::VyrFilter>& filter, float amplitude,
           const Steer& steer = nullptr, double rate = test::defaultRate)
{
    filter->prepare (rate, blockSize);

    const juce::ScopedNoDenormals noDenormals;
    const juce::MidiBuffer midi;
    const auto input = amplitude > 0.0f ? test::strum (amplitude, loopLength, rate) : test::silence (loopLength);
    float left[blockSize], right[blockSize];
    int position = 0, block = 0;

    for ([[maybe_unused]] auto iteration : state)
    {
        if (steer != nullptr)
            steer (block++);

        const auto* const in = input.data() + position;
        filter->process ({ midi, in, in, in, left, right, blockSize });
        benchmark::DoNotOptimize (left);
        position = (position + blockSize) % loopLength;
    }

    state.counters["realTime"] = { blockSize / rate, benchmark::Counter::kIsIterationInvariantRate };
}

void model (benchmark::State& state, vyr::EffectTypeId typeId, float amplitude, double rate)
{
    play (state, makeFilter (typeId, rate), amplitude, nullptr, rate);
}

/** Whether a player turns the parameter as a knob, which host automation then moves through its range. */
bool isKnob (const vyr::VyrParamInfo& param)
{
    using enum vyr::ParamKind;
    const auto kind = param.getKind();
    return ! param.isInvisible() && (kind == number || kind == numberList || kind == time);
}

/** Whether a new value makes the model work on the thread that sets it, as building stages: the program does that on
    another thread than the audio. Every other model only stores the value there. */
bool worksOnSetting (vyr::VyrEffectDsp& model)
{
    return dynamic_cast<vyr::VyrEffectDspChain*> (&model) != nullptr;
}

/** How many blocks pass between two values of a gliding knob: 32, or VORDA_BENCH_BLOCKS_PER_VALUE's, which 1 makes a
    host that automates every block. */
int getBlocksPerValue()
{
    const auto* const set = std::getenv ("VORDA_BENCH_BLOCKS_PER_VALUE");
    return set != nullptr ? std::max (1, std::atoi (set)) : 32;
}

/** One knob swept from end to end and back, each way in the given seconds, as host automation moves it: a new value
    every 32 blocks unless told otherwise, which is less than the 50 ms that a knob takes to arrive, so it never stops
    gliding. What the model does with a new value on the thread that sets it is not timed, as the program does it on
    another thread. The plain form retunes before every sample while a knob moves. */
void gliding (benchmark::State& state, vyr::EffectTypeId typeId, int index, double sweepSeconds, bool plain)
{
    const auto& params = test::getAllEntries().at (typeId)->getParams();
    const auto& knob = **std::ranges::find_if (params, [&] (const auto& param) { return param->getIndex() == index; });
    const auto filter = makeFilter (typeId);
    const auto pausesToSet = worksOnSetting (filter->getModel());

    if (auto* const glidingModel = dynamic_cast<vyr::GlidingEffect*> (&filter->getModel()))
        glidingModel->setRetuningEverySample (plain);

    const auto blocksPerTurn = getBlocksPerValue();
    const auto highest = knob.getMaximum() - knob.getTempoKind();
    const auto turnsPerSweep = juce::roundToInt (sweepSeconds * test::defaultRate / (blockSize * blocksPerTurn));

    play (state, filter, 0.25f,
          [&] (int block)
          {
              if (block % blocksPerTurn != 0)
                  return;

              // Pausing the timer costs as much as several blocks of the cheapest models, so it is kept for the
              // models that work on a new value.
              const auto turn = (block / blocksPerTurn) % (2 * turnsPerSweep);
              const auto step = highest * std::min (turn, 2 * turnsPerSweep - turn) / turnsPerSweep;

              if (! pausesToSet)
                  return filter->setCurrentStep (index, step);

              state.PauseTiming();
              filter->setCurrentStep (index, step);
              state.ResumeTiming();
          });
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

/** With VORDA_BENCH_BLOCKS set, every model plays that many blocks, once, for counting its instructions rather than
    timing it. */
benchmark::internal::Benchmark* withBlocks (benchmark::internal::Benchmark* bench)
{
    if (const auto* const blocks = std::getenv ("VORDA_BENCH_BLOCKS"))
        bench->Iterations (std::max (1, std::atoi (blocks)));

    return bench;
}

[[maybe_unused]] const bool isRegistered = []
{
    for (const auto& entry : vyr::getModelTable())
    {
        const auto name = std::string ("model/") + entry.className;
        withBlocks (
            benchmark::RegisterBenchmark ((name + "/chord").c_str(), model, entry.typeId, 0.25f, test::defaultRate));
        withBlocks (
            benchmark::RegisterBenchmark ((name + "/chord48k").c_str(), model, entry.typeId, 0.25f, deviceRate));
        withBlocks (
            benchmark::RegisterBenchmark ((name + "/silence").c_str(), model, entry.typeId, 0.0f, test::defaultRate));

        if (! test::getAllEntries().contains (entry.typeId))
            continue;

        // Every knob, as the one that costs a model most differs from model to model.
        for (const auto& param : test::getAllEntries().at (entry.typeId)->getParams())
        {
            if (! isKnob (*param))
                continue;

            const auto knob = param->getName().removeCharacters (" ").toStdString();

            for (const auto& [seconds, plain] :
                 { std::pair (1.0, false), { 1.0, true }, { 4.0, false }, { 4.0, true } })
            {
                const auto variant = "/gliding" + std::to_string (static_cast<int> (seconds)) + "s"
                                     + (plain ? "Plain" : "") + "/" + knob;
                withBlocks (benchmark::RegisterBenchmark ((name + variant).c_str(), gliding, entry.typeId,
                                                          param->getIndex(), seconds, plain));
            }
        }
    }

    return true;
}();

} // namespace
