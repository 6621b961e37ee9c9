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

/** A low-pass at the raised rate, four samples long. */
using OversamplingTaps = std::array<double, 4 * oversamplingFactor>;

/** Raises the rate fourfold with the polyphase form of a low-pass. Its gain is a quarter of the sum of the taps. */
class Interpolator
{
public:
    explicit Interpolator (const OversamplingTaps& lowPass) noexcept
    {
        for (size_t tap = 0; tap < lowPass.size(); ++tap)
            taps[tap / oversamplingFactor][tap % oversamplingFactor] = lowPass[tap];
    }

    /** Phases go by reference everywhere: the width of the register that would hold them by value depends on the
        processor that the calling form was compiled for. */
    void process (double x, Phases& phases) noexcept
    {
        phases = taps[0] * x + (taps[1] * x1 + taps[2] * x2 + taps[3] * x3);

        x3 = x2;
        x2 = x1;
        x1 = x;
    }

    Oversampled process (double x) noexcept
    {
        Phases phases;
        process (x, phases);
        return { phases[0], phases[1], phases[2], phases[3] };
    }

private:
    /** The taps that weigh each input, the newest first, one for each phase. */
    std::array<Phases, 4> taps {};
    double x1 = 0.0, x2 = 0.0, x3 = 0.0;
};

/** Filters and keeps one value in four. Its gain is the sum of the taps. */
class Decimator
{
public:
    explicit Decimator (const OversamplingTaps& lowPass) noexcept
    {
        for (size_t tap = 0; tap < lowPass.size(); ++tap)
            weights[oversamplingFactor - 1 - tap % oversamplingFactor][tap / oversamplingFactor] = lowPass[tap];
    }

    double process (const Phases& phases) noexcept
    {
        auto outputs = sums;

        for (size_t phase = 0; phase < oversamplingFactor; ++phase)
            outputs += weights[phase] * phases[phase];

        // One place on, with nothing yet for the fourth sample from here.
        sums = __builtin_shufflevector (outputs, Phases {}, 1, 2, 3, 4);
        return outputs[0];
    }

    double process (const Oversampled& phases) noexcept
    {
        return process (Phases { phases[0], phases[1], phases[2], phases[3] });
    }

private:
    /** What each phase adds to this output sample and to each of the next three. */
    std::array<Phases, oversamplingFactor> weights {};
    Phases sums {};
};

} // namespace vyr
