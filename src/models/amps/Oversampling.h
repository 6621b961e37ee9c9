#pragma once

#include <array>
#include <cstddef>

namespace vyr
{

inline constexpr size_t oversamplingFactor = 4;

/** The four values that stand for one sample, oldest first. */
using Oversampled = std::array<double, oversamplingFactor>;

/** The same four values, which the compiler works on as one: in one register where the processor has 256-bit ones,
    in two otherwise. Every lane does what one value of an Oversampled does, in the same order. */
typedef double Phases __attribute__ ((vector_size (oversamplingFactor * sizeof (double))));

/** Lanes of Phases to take, by number, or where a comparison of two holds, with every bit set. */
typedef long long PhaseLanes __attribute__ ((vector_size (sizeof (Phases))));

/** A low-pass at the raised rate, as many samples long as the given number of samples at the lower rate. */
template <size_t samplesLong>
using LowPassTaps = std::array<double, samplesLong * oversamplingFactor>;

/** The low-pass of the model data, four samples long. */
using OversamplingTaps = LowPassTaps<4>;

/** Raises the rate fourfold with the polyphase form of a low-pass. Its gain is a quarter of the sum of the taps. */
template <size_t samplesLong>
class BasicInterpolator
{
public:
    explicit BasicInterpolator (const LowPassTaps<samplesLong>& lowPass) noexcept
    {
        for (size_t tap = 0; tap < lowPass.size(); ++tap)
            taps[tap / oversamplingFactor][tap % oversamplingFactor] = lowPass[tap];
    }

    /** Phases go by reference everywhere: the width of the register that would hold them by value depends on the
        processor that the calling form was compiled for. */
    void process (double x, Phases& phases) noexcept
    {
        if constexpr (samplesLong == 4)
        {
            phases = taps[0] * x + (taps[1] * inputs[0] + taps[2] * inputs[1] + taps[3] * inputs[2]);
        }
        else
        {
            // Two sums side by side, so that neither waits for the other's additions.
            Phases even = taps[0] * x, odd = taps[1] * inputs[0];

            for (size_t older = 2; older + 1 < samplesLong; older += 2)
            {
                even += taps[older] * inputs[older - 1];
                odd += taps[older + 1] * inputs[older];
            }

            if constexpr (samplesLong % 2 != 0)
                even += taps[samplesLong - 1] * inputs[samplesLong - 2];

            phases = even + odd;
        }

        for (size_t older = samplesLong - 2; older > 0; --older)
            inputs[older] = inputs[older - 1];

        inputs[0] = x;
    }

    Oversampled process (double x) noexcept
    {
        Phases phases;
        process (x, phases);
        return { phases[0], phases[1], phases[2], phases[3] };
    }

private:
    /** The taps that weigh each input, the newest first, one for each phase. */
    std::array<Phases, samplesLong> taps {};
    std::array<double, samplesLong - 1> inputs {}; // the newest first
};

/** Filters and keeps one value in four. Its gain is the sum of the taps. */
template <size_t samplesLong>
class BasicDecimator
{
    static_assert (samplesLong % oversamplingFactor == 0, "the sums ahead are kept as whole vectors");
    static constexpr size_t numSums = samplesLong / oversamplingFactor;

public:
    explicit BasicDecimator (const LowPassTaps<samplesLong>& lowPass) noexcept
    {
        for (size_t tap = 0; tap < lowPass.size(); ++tap)
        {
            const auto ahead = tap / oversamplingFactor;
            weights[oversamplingFactor - 1 - tap % oversamplingFactor][ahead / oversamplingFactor]
                   [ahead % oversamplingFactor] = lowPass[tap];
        }
    }

    double process (const Phases& phases) noexcept
    {
        auto outputs = sums;

        for (size_t phase = 0; phase < oversamplingFactor; ++phase)
            for (size_t sum = 0; sum < numSums; ++sum)
                outputs[sum] += weights[phase][sum] * phases[phase];

        // One place on, with nothing yet for the last sample from here.
        for (size_t sum = 0; sum + 1 < numSums; ++sum)
            sums[sum] = __builtin_shufflevector (outputs[sum], outputs[sum + 1], 1, 2, 3, 4);

        sums[numSums - 1] = __builtin_shufflevector (outputs[numSums - 1], Phases {}, 1, 2, 3, 4);
        return outputs[0][0];
    }

    double process (const Oversampled& phases) noexcept
    {
        return process (Phases { phases[0], phases[1], phases[2], phases[3] });
    }

private:
    /** What each phase adds to this output sample and to each of the ones after it, four to a vector. */
    std::array<std::array<Phases, numSums>, oversamplingFactor> weights {};
    std::array<Phases, numSums> sums {};
};

using Interpolator = BasicInterpolator<4>;
using Decimator = BasicDecimator<4>;

} // namespace vyr
