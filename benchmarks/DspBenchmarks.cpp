#include "dsp/ChannelResampler.h"
#include "dsp/FilterOverdrive.h"
#include "dsp/FilterStomp.h"
#include "dsp/PitchCalculator.h"
#include "dsp/StretchEngine.h"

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
/** Stereo blocks of 2048 input frames at half speed; "realTime" is how many times faster than they play. */
void stretchEngine (benchmark::State& state)
{
    constexpr size_t frames = 2048;
    const auto left = test::noise (0.2f, frames, 1), right = test::noise (0.2f, frames, 2);
    const float* input[] = { left.data(), right.data() };
    std::vector<float> outLeft (1 << 16), outRight (1 << 16);
    float* output[] = { outLeft.data(), outRight.data() };
    tmstr::StretchEngine engine ((size_t) test::defaultRate, 2, 2.0);

    for ([[maybe_unused]] auto iteration : state)
    {
        engine.feed (input, frames);
        while (engine.read (output, (int) outLeft.size()) > 0)
            ;
    }

    state.counters["realTime"] =
        benchmark::Counter (double (frames) * 2.0 / test::defaultRate, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK (pitchCalculator);
BENCHMARK (stretchEngine);

} // namespace
