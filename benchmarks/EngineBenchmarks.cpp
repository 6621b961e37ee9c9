#include "PresetText.h"
#include "support/FactoryPresets.h"
#include "support/HeadlessEngine.h"

#include <benchmark/benchmark.h>

#include <chrono>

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

using Clock = std::chrono::steady_clock;

constexpr double rigRate = 48000.0;
constexpr int rigBlockSize = 64;
constexpr double rigBlockSeconds = rigBlockSize / rigRate;

/** Plays a chord through a preset block by block, and says how many seconds each block took. */
std::vector<double> timeBlocks (test::HeadlessEngine& engine, int numBlocks)
{
    static const auto chord = test::strum (0.25f, 1024 * rigBlockSize, rigRate);
    juce::AudioBuffer<float> block (2, rigBlockSize);
    juce::MidiBuffer midi;
    std::vector<double> seconds (static_cast<size_t> (numBlocks));

    for (size_t i = 0; i < seconds.size(); ++i)
    {
        for (const auto channel : { 0, 1 })
            block.copyFrom (channel, 0, &chord[i * rigBlockSize % chord.size()], rigBlockSize);

        const auto start = Clock::now();
        engine->processBlock (block, midi);
        seconds[i] = std::chrono::duration<double> (Clock::now() - start).count();
    }

    return seconds;
}

double getTimesRealTime (const std::vector<double>& seconds)
{
    return rigBlockSeconds * static_cast<double> (seconds.size()) / std::reduce (seconds.begin(), seconds.end());
}

/** The share of their time that all but the slowest block in a thousand stay under. */
double getPeakLoad (std::vector<double> seconds)
{
    std::ranges::sort (seconds);
    return seconds[seconds.size() * 999 / 1000] / rigBlockSeconds;
}

void fullRig (benchmark::State& state)
{
    constexpr auto rig = "Rig\n Noise Reducer\n T-Scream\n Mega Black\n Guitar IRs Cab HD\n ModDly\n Hall Rvb";

    test::HeadlessEngine engine (rigRate, rigBlockSize);
    engine.load (vyr::parsePresetText (rig, test::getCatalogue()).front());

    for ([[maybe_unused]] auto iteration : state)
    {
        const auto seconds = timeBlocks (engine, 30000);
        state.counters["realTime"] = getTimesRealTime (seconds);
        state.counters["load99.9"] = getPeakLoad (seconds);
    }
}

/** The speed of the slowest preset, and the load of the most uneven one. */
void factoryPresets (benchmark::State& state)
{
    test::HeadlessEngine engine (rigRate, rigBlockSize);

    for ([[maybe_unused]] auto iteration : state)
    {
        std::map<double, juce::String> namesBySpeed;
        auto worstLoad = 0.0;

        for (int cell = 0; cell < res::factoryPresets.size; ++cell)
        {
            const auto preset = test::loadFactoryPreset (cell);
            engine.load (preset);

            const auto seconds = timeBlocks (engine, 4000);
            namesBySpeed[getTimesRealTime (seconds)] = preset->getName();
            worstLoad = std::max (worstLoad, getPeakLoad (seconds));
        }

        state.counters["realTime"] = namesBySpeed.begin()->first;
        state.counters["load99.9"] = worstLoad;
        state.SetLabel (namesBySpeed.begin()->second.toStdString());
    }
}

/** One factory preset alone, found by its name, for profiling what it costs. */
void factoryPreset (benchmark::State& state, const juce::String& name)
{
    test::HeadlessEngine engine (rigRate, rigBlockSize);
    auto isFound = false;

    for (int cell = 0; cell < res::factoryPresets.size; ++cell)
    {
        if (const auto preset = test::loadFactoryPreset (cell); preset->getName() == name)
        {
            engine.load (preset);
            isFound = true;
        }
    }

    if (! isFound)
        return state.SkipWithError ("No factory preset has this name");

    for ([[maybe_unused]] auto iteration : state)
    {
        const auto seconds = timeBlocks (engine, 30000);
        state.counters["realTime"] = getTimesRealTime (seconds);
        state.counters["load99.9"] = getPeakLoad (seconds);
    }
}

/** From choosing each factory preset until it has faded in, with blocks coming at the pace of a sound card. */
void presetChange (benchmark::State& state)
{
    test::HeadlessEngine engine (rigRate, rigBlockSize);
    const auto blockTime =
        std::chrono::duration_cast<Clock::duration> (std::chrono::duration<double> (rigBlockSeconds));
    double longestMs = 0.0;

    for (int cell = 0; [[maybe_unused]] auto iteration : state)
    {
        const auto start = Clock::now();
        engine->selectPreset (cell++, nullptr);

        for (auto due = start; ! engine.getDevice().isChainUpToDate(); std::this_thread::sleep_until (due += blockTime))
            timeBlocks (engine, 1);

        longestMs = std::max (longestMs, std::chrono::duration<double, std::milli> (Clock::now() - start).count());
    }

    state.counters["longestMs"] = longestMs;
}

BENCHMARK (fullRig)->Name ("engine/fullRig")->Iterations (1);
BENCHMARK (factoryPresets)->Name ("engine/factoryPresets")->Iterations (1);
BENCHMARK_CAPTURE (factoryPreset, twoMonoliths, "Two Monoliths")
    ->Name ("engine/factoryPreset/twoMonoliths")
    ->Iterations (1);
BENCHMARK_CAPTURE (factoryPreset, quadTracked, "Quad Tracked")
    ->Name ("engine/factoryPreset/quadTracked")
    ->Iterations (1);
BENCHMARK (presetChange)
    ->Name ("engine/presetChange")
    ->Iterations (res::factoryPresets.size)
    ->Unit (benchmark::kMillisecond);

} // namespace
