#include "dsp/FastResampler.h"

#include "dsp/WideVectors.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numeric>

namespace cmn
{
namespace
{
/** Enough for 44.1 kHz to 384 kHz, whose kernel of 32 taps holds 82 k coefficients. */
constexpr auto mostPhases = 1280;
constexpr auto lowestRatio = 1.0 / 16.0;
constexpr auto fewestTaps = 8, mostTaps = 96;

/** Half the window's transition band, times the taps: the stop band then starts near half the rate. */
constexpr auto transitionWidth = 2.6;

/** The history is moved back to its start about once in this many frames of the lower rate. */
constexpr auto framesBetweenMoves = 250;

using Lanes = float __attribute__ ((vector_size (ResamplerKernel::lanes * sizeof (float))));

/** Through a reference, since a vector wider than the default form's registers has no way to be returned. */
[[gnu::always_inline]] inline void load (Lanes& lanes, const float* values) noexcept
{
    std::memcpy (&lanes, values, sizeof (lanes));
}

/** A running sum in each lane over a row of whole vectors, the lanes added in pairs at the end, for each channel's
    frames with the same row. Written with lanes of its own, the order is the same for any width of register. Without
    a count of vectors, the row's own length. */
template <int vectors, size_t channels>
[[gnu::always_inline]] inline std::array<float, channels>
dotProducts (const float* weights, const std::array<const float*, channels>& frames, int length) noexcept
{
    constexpr auto lanes = ResamplerKernel::lanes;
    std::array<Lanes, channels> sums;
    Lanes weight, frame;
    load (weight, weights);

    for (size_t c = 0; c < channels; ++c)
    {
        load (frame, frames[c]);
        sums[c] = weight * frame;
    }

#pragma GCC unroll 20
    for (int i = lanes; i < (vectors > 0 ? vectors * lanes : length); i += lanes)
    {
        load (weight, weights + i);

        for (size_t c = 0; c < channels; ++c)
        {
            load (frame, frames[c] + i);
            sums[c] += weight * frame;
        }
    }

    std::array<float, channels> totals;

    for (size_t c = 0; c < channels; ++c)
    {
        const auto halves = __builtin_shufflevector (sums[c], sums[c], 0, 1, 2, 3)
                            + __builtin_shufflevector (sums[c], sums[c], 4, 5, 6, 7);
        const auto pairs =
            __builtin_shufflevector (halves, halves, 0, 1) + __builtin_shufflevector (halves, halves, 2, 3);
        totals[c] = pairs[0] + pairs[1];
    }

    return totals;
}
} // namespace

bool FastResampler::createKernel (int inputRate, int outputRate, int taps, double cutoff)
{
    // Held until the end, so that asking for the same design again finds it still in the cache.
    const auto previousKernel = kernel;
    releaseKernel();

    if (inputRate <= 0 || outputRate <= 0 || taps <= 0)
        return false;

    const auto divisor = std::gcd (inputRate, outputRate);
    const auto phases = outputRate / divisor;
    const auto narrowing = std::min (static_cast<double> (outputRate) / inputRate, 1.0);

    if (narrowing < lowestRatio || phases > mostPhases)
        return false;

    const auto inInputFrames = [narrowing] (int frames) { return static_cast<int> (std::ceil (frames / narrowing)); };
    kernel = ResamplerKernel::getShared ({ cutoff * narrowing, inInputFrames (taps), phases });
    history.resize (static_cast<size_t> (kernel->getRowLength() + inInputFrames (framesBetweenMoves)));

    step = inputRate / divisor;
    wholeStep = step / phases;
    partStep = step % phases;
    phase = delayPhases = 0;
    windowEnd = kernel->getRowLength();
    historyEnd = windowEnd - 2 * getTaps();
    return true;
}

bool FastResampler::setup (int inputRate, int outputRate, int taps)
{
    if (taps < fewestTaps || taps > mostTaps
        || ! createKernel (inputRate, outputRate, taps, 1.0 - transitionWidth / taps))
    {
        releaseKernel();
        return false;
    }

    prime();
    return true;
}

void FastResampler::releaseKernel()
{
    kernel.reset();
    history = std::vector<float>();
}

void FastResampler::prime (bool wholeOutputFrames) noexcept
{
    std::ranges::fill (history, 0.0f);

    // A phase is 1 / step of an output frame, and the taps come to taps x phases of them.
    const auto phases = kernel != nullptr ? kernel->design.phases : 1;
    delayPhases = wholeOutputFrames && step > 0 ? (step - getTaps() * phases % step) % step : 0;

    // The first instants lie before the first input frame, where the filter holds nothing but silence.
    const auto framesEarly = (delayPhases + phases - 1) / phases;
    phase = framesEarly * phases - delayPhases;
    windowEnd = (kernel != nullptr ? kernel->getRowLength() : 0) + 1;
    historyEnd = windowEnd - 1 + framesEarly;
}

double FastResampler::getDelay() const noexcept
{
    return kernel != nullptr ? getTaps() + static_cast<double> (delayPhases) / kernel->design.phases : 0.0;
}

template <size_t channels>
[[gnu::always_inline]] inline FramesConverted
FastResampler::runAnyRow (const std::array<FastResampler*, channels>& resamplers,
                          const std::array<const float*, channels>& inputs, int inputFrames,
                          const std::array<float*, channels>& outputs, int outputFrames) noexcept
{
    // The rows of the usual 32 taps at the rates that devices offer, and any other row.
    switch (kernel->getRowLength() / ResamplerKernel::lanes)
    {
        case 8:
            return run<8, channels, true> (resamplers, inputs, inputFrames, outputs, outputFrames);
        case 9:
            return run<9, channels, true> (resamplers, inputs, inputFrames, outputs, outputFrames);
        case 16:
            return run<16, channels, true> (resamplers, inputs, inputFrames, outputs, outputFrames);
        case 18:
            return run<18, channels, true> (resamplers, inputs, inputFrames, outputs, outputFrames);
        default:
            return run<0, channels, true> (resamplers, inputs, inputFrames, outputs, outputFrames);
    }
}

/** Copies as much input as the history has room for, then makes every output frame whose window that fills, but takes
    only the frames that the output frames asked for need. Its state lives in registers for the whole call, and the
    channels of resamplers that go in step share it, and each row of the kernel. */
template <int vectors, size_t channels, bool writes>
[[gnu::always_inline]] inline FramesConverted
FastResampler::run (const std::array<FastResampler*, channels>& resamplers,
                    const std::array<const float*, channels>& inputs, int inputFrames,
                    const std::array<float*, channels>& outputs, int outputFrames) noexcept
{
    const auto& leader = *resamplers.front();
    const auto rowLength = vectors > 0 ? vectors * ResamplerKernel::lanes : leader.kernel->getRowLength();
    const auto phases = leader.kernel->design.phases;
    const auto whole = leader.wholeStep, part = leader.partStep;
    const auto* const weights = leader.kernel->getPaddedRow (0).data();
    const auto historyLength = static_cast<int> (leader.history.size());
    auto end = leader.historyEnd, next = leader.windowEnd, at = leader.phase;
    std::array<float*, channels> frames;
    FramesConverted done;

    for (size_t c = 0; c < channels; ++c)
        frames[c] = resamplers[c]->history.data();

    while (done.produced < outputFrames)
    {
        if (next > historyLength)
        {
            const auto shift = next - rowLength;

            for (auto* const history : frames)
                std::copy (history + shift, history + end, history);

            end -= shift;
            next = rowLength;
        }

        const auto copied = std::min (inputFrames - done.consumed, historyLength - end);

        for (size_t c = 0; c < channels; ++c)
        {
            if (inputs[c] != nullptr)
                std::copy_n (inputs[c] + done.consumed, copied, frames[c] + end);
            else
                std::fill_n (frames[c] + end, copied, 0.0f);
        }

        const auto last = end + copied;
        auto reached = last;

        for (; done.produced < outputFrames && next <= last; ++done.produced)
        {
            if constexpr (writes)
            {
                std::array<const float*, channels> windows;

                for (size_t c = 0; c < channels; ++c)
                    windows[c] = frames[c] + next - rowLength;

                const auto sums = dotProducts<vectors> (weights + at * rowLength, windows, rowLength);

                for (size_t c = 0; c < channels; ++c)
                    outputs[c][done.produced] = sums[c];
            }

            reached = next;
            next += whole;
            at += part;

            if (at >= phases)
            {
                at -= phases;
                ++next;
            }
        }

        // Output that is full leaves the frames beyond its last window for the next call.
        const auto taken = std::max (done.produced < outputFrames ? copied : std::min (copied, reached - end), 0);
        end += taken;
        done.consumed += taken;

        if (done.consumed == inputFrames && next > end)
            break;
    }

    for (auto* const resampler : resamplers)
    {
        resampler->historyEnd = end;
        resampler->windowEnd = next;
        resampler->phase = at;
    }

    return done;
}

VORDA_WIDE_VECTORS FramesConverted FastResampler::process (const float* input, int inputFrames, float* output,
                                                           int outputFrames) noexcept
{
    if (kernel == nullptr)
        return {};

    if (output == nullptr)
        return run<0, 1, false> ({ this }, { input }, inputFrames, { output }, outputFrames);

    return runAnyRow<1> ({ this }, { input }, inputFrames, { output }, outputFrames);
}

bool FastResampler::goesInStepWith (const FastResampler& other) const noexcept
{
    return kernel != nullptr && other.kernel == kernel && other.history.size() == history.size()
           && other.historyEnd == historyEnd && other.windowEnd == windowEnd && other.phase == phase
           && other.step == step;
}

VORDA_WIDE_VECTORS FramesConverted FastResampler::process (FastResampler& partner, const float* input,
                                                           const float* partnerInput, int inputFrames, float* output,
                                                           float* partnerOutput, int outputFrames) noexcept
{
    if (! goesInStepWith (partner) || output == nullptr || partnerOutput == nullptr)
    {
        partner.process (partnerInput, inputFrames, partnerOutput, outputFrames);
        return process (input, inputFrames, output, outputFrames);
    }

    return runAnyRow<2> ({ this, &partner }, { input, partnerInput }, inputFrames, { output, partnerOutput },
                         outputFrames);
}

} // namespace cmn
