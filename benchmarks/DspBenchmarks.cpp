#include "dsp/ChannelResampler.h"
#include "dsp/FilterOverdrive.h"
#include "dsp/FilterStomp.h"
#include "dsp/PitchCalculator.h"

#include "support/Signals.h"

#include <benchmark/benchmark.h>

namespace
{

constexpr auto blockSize = 64;

/** Times one mono block, starting from the same input every time. */
template <typename Process>
void timeBlocks (benchmark::State& state, Process process)
{
    const auto input = test::noise (0.2f, blockSize);
    juce::AudioBuffer<float> buffer (1, blockSize);

    for ([[maybe_unused]] auto iteration : state)
    {
        buffer.copyFrom (0, 0, input.data(), blockSize);
        process (buffer);
    }
}

void channelResampler (benchmark::State& state)
{
    cmn::ChannelResampler resampler (0, test::defaultRate);
    resampler.prepare (static_cast<double> (state.range (0)), blockSize);
    timeBlocks (state,
                [&] (auto& buffer) {
                    resampler.resampleOutputBlock (buffer, static_cast<int> (resampler.getInputBlock (buffer).size()));
                });
}

template <typename Filter>
void driveFilter (benchmark::State& state)
{
    Filter filter (static_cast<float> (test::defaultRate));
    timeBlocks (state, [&] (auto& buffer) { filter.processBuffer (buffer); });
}

void pitchCalculator (benchmark::State& state)
{
    cmn::PitchCalculator calculator (static_cast<float> (test::defaultRate));
    const auto frame = test::pluck (110.0, 0.5f, cmn::PitchCalculator::frameSize);

    for ([[maybe_unused]] auto iteration : state)
        benchmark::DoNotOptimize (calculator.getPitch (cmn::PitchCalculator::Frame (frame)));
}

BENCHMARK (channelResampler)->Arg (48000)->Arg (96000)->Arg (384000);
BENCHMARK (driveFilter<cmn::FilterOverdrive>)->Name ("filterOverdrive");
BENCHMARK (driveFilter<cmn::FilterStomp>)->Name ("filterStomp");
BENCHMARK (pitchCalculator);

} // namespace
