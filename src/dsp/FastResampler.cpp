#include "dsp/FastResampler.h"

#include "dsp/WideVectors.h"
#include <algorithm>
#include <array>
#include <cmath>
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

/** Keeps several running sums, which the compiler may then put into vector registers. */
[[gnu::always_inline]] inline float dotProduct (std::span<const float> weights, const float* frames) noexcept
{
    constexpr size_t lanes = 8;
    std::array<float, lanes> sums {};
    const auto whole = weights.size() - weights.size() % lanes;

    // Unrolled, a step of all the lanes takes a load, a product and a sum, without the loop's own counting.
#pragma GCC unroll 4
    for (size_t i = 0; i < whole; i += lanes)
        for (size_t lane = 0; lane < lanes; ++lane)
            sums[lane] += weights[i + lane] * frames[i + lane];

    // The order of std::reduce over the eight sums, which the kernels' tests were drawn with, but in registers: the
    // library's loop reads them back from memory just after they were stored there as one vector.
    const auto total =
        (0.0f + ((sums[0] + sums[1]) + (sums[2] + sums[3]))) + ((sums[4] + sums[5]) + (sums[6] + sums[7]));

    return std::inner_product (weights.data() + whole, weights.data() + weights.size(), frames + whole, total);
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
    history.resize (static_cast<size_t> (2 * getTaps() + inInputFrames (framesBetweenMoves)));

    step = inputRate / divisor;
    phase = historyEnd = delayPhases = 0;
    framesNeeded = 2 * getTaps();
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
    historyEnd = 2 * getTaps();

    // A phase is 1 / step of an output frame, and the taps come to taps x phases of them.
    const auto phases = kernel != nullptr ? kernel->design.phases : 1;
    delayPhases = wholeOutputFrames && step > 0 ? (step - getTaps() * phases % step) % step : 0;

    // The first instants lie before the first input frame, where the filter holds nothing but silence.
    const auto framesEarly = (delayPhases + phases - 1) / phases;
    phase = framesEarly * phases - delayPhases;
    framesNeeded = 1 - framesEarly;
}

double FastResampler::getDelay() const noexcept
{
    return kernel != nullptr ? getTaps() + static_cast<double> (delayPhases) / kernel->design.phases : 0.0;
}

VORDA_WIDE_VECTORS FramesConverted FastResampler::process (const float* input, int inputFrames, float* output,
                                                           int outputFrames) noexcept
{
    FramesConverted done;

    if (kernel == nullptr)
        return done;

    for (; done.produced < outputFrames; ++done.produced)
    {
        for (; framesNeeded > 0; --framesNeeded, ++done.consumed)
        {
            if (done.consumed >= inputFrames)
                return done;

            push (input != nullptr ? input[done.consumed] : 0.0f);
        }

        if (output != nullptr)
            output[done.produced] = dotProduct (kernel->getRow (phase), history.data() + historyEnd - 2 * getTaps());

        for (phase += step; phase >= kernel->design.phases; phase -= kernel->design.phases)
            ++framesNeeded;
    }

    return done;
}

void FastResampler::push (float frame) noexcept
{
    if (historyEnd == std::ssize (history))
    {
        historyEnd = 2 * getTaps();
        std::copy (history.end() - historyEnd, history.end(), history.begin());
    }

    history[static_cast<size_t> (historyEnd++)] = frame;
}

} // namespace cmn
