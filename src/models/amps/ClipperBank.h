#pragma once

#include "dsp/WideVectors.h"
#include "models/FilterSections.h"
#include "models/amps/Oversampling.h"

#include <cmath>
#include <utility>

#if VORDA_HAS_WIDE_VECTORS
#include <immintrin.h>
#endif

namespace vyr
{

/** The distortion of a head's preamp: a soft clipper at four times the rate, one branch for each phase. Audio thread.

    With the gains of the heads the curve is nearly a step, and its sampled edges would fold back as aliases. Each
    branch therefore takes the mean of the curve between its value and the one before, which rounds an edge off to
    the spacing of the samples.
*/
class ClipperBank
{
public:
    ClipperBank (const OversamplingTaps& inputTaps, const OversamplingTaps& mixTaps) noexcept
        : input (inputTaps),
          mix (mixTaps)
    {
    }

    double process (double x, double gain) noexcept
    {
        auto branches = input.process (x);

        for (auto& value : branches)
        {
            const auto driven = clipToUnity (value) * gain;
            value = averageCurve (std::exchange (previous, driven), driven);
        }

        return clipToUnity (mix.process (branches));
    }

    /** The same, with the four branches as one vector. It needs fewer instructions where the processor compares
        four values at once, and more where it compares them one by one: it is built for AVX2, where the program
        has it, and takes its minima, maxima and the signs of its comparisons with the processor's own instructions
        for them, which the compiler does not choose for a vector's comparisons. */
    VORDA_WIDE_VECTORS_ONLY double processAtOnce (double x, double gain) noexcept
    {
        Phases values;
        input.process (x, values);
        clip (values);
        values *= gain;

        const Phases before { previous, values[0], values[1], values[2] };
        previous = values[3];

        averageCurves (before, values);
        return clipToUnity (mix.process (values));
    }

    /** A parabola with slope 2 at rest that is flat where it meets the limit. */
    static double curve (double x) noexcept
    {
        const auto clipped = clipToUnity (x);
        return clipped * (2.0 - std::abs (clipped));
    }

private:
    static constexpr double third = 1.0 / 3.0;

    /** Where a comparison of two Phases holds, lane by lane, with every bit set. */
    using Holds = decltype (Phases {} < Phases {});

    /** The curve's integral from 0, without a branch: it rises with the size of x beyond the limit. */
    static double integral (double x) noexcept
    {
        const auto clipped = clipToUnity (x);
        const auto size = std::abs (clipped);
        return clipped * clipped * (1.0 - size * third) + (std::abs (x) - size);
    }

    static double averageCurve (double from, double to) noexcept
    {
        // Where both ends lie on one half of the parabola, or both on the same flat, the mean has a closed form
        // that needs neither a division nor the integral. Most values take one of these.
        if (from >= 0.0 && to >= 0.0 && from <= 1.0 && to <= 1.0)
            return from + to - (from * from + from * to + to * to) * third;

        if (from <= 0.0 && to <= 0.0 && from >= -1.0 && to >= -1.0)
            return from + to + (from * from + from * to + to * to) * third;

        if ((from >= 1.0 && to >= 1.0) || (from <= -1.0 && to <= -1.0))
            return curve (to);

        // Closer than this, the difference of the integrals loses more digits than the mean gains.
        constexpr auto closest = 1.0e-6;
        const auto span = to - from;
        return std::abs (span) < closest ? curve ((from + to) / 2.0) : (integral (to) - integral (from)) / span;
    }

    /** Each lane of a where it is less than b's, and b's otherwise, as a < b ? a : b. In place, as Phases go by
        reference everywhere: the width of the register that would hold them by value depends on the processor that
        the calling form was compiled for. */
    [[gnu::always_inline]] VORDA_WIDE_VECTORS_ONLY static void takeLower (Phases& a, const Phases& b) noexcept
    {
#if VORDA_HAS_WIDE_VECTORS
        a = reinterpret_cast<Phases> (_mm256_min_pd (reinterpret_cast<__m256d> (a), reinterpret_cast<__m256d> (b)));
#else
        a = a < b ? a : b;
#endif
    }

    /** Each lane of a where it is more than b's, and b's otherwise, as a > b ? a : b. In place. */
    [[gnu::always_inline]] VORDA_WIDE_VECTORS_ONLY static void takeHigher (Phases& a, const Phases& b) noexcept
    {
#if VORDA_HAS_WIDE_VECTORS
        a = reinterpret_cast<Phases> (_mm256_max_pd (reinterpret_cast<__m256d> (a), reinterpret_cast<__m256d> (b)));
#else
        a = a > b ? a : b;
#endif
    }

    /** Whether every lane of a comparison holds. */
    [[gnu::always_inline]] VORDA_WIDE_VECTORS_ONLY static bool holdsInEveryLane (const Holds& holds) noexcept
    {
#if VORDA_HAS_WIDE_VECTORS
        return _mm256_movemask_pd (reinterpret_cast<__m256d> (holds)) == 0xf;
#else
        const auto halves = holds & __builtin_shufflevector (holds, holds, 2, 3, 0, 1);
        return (halves[0] & halves[1]) != 0;
#endif
    }

    /** Replaces each lane of to with what averageCurve() gives for it, with the closed forms for all four at once. */
    [[gnu::always_inline]] VORDA_WIDE_VECTORS_ONLY static void averageCurves (const Phases& from, Phases& to) noexcept
    {
        auto lower = from, upper = to;
        takeLower (lower, to);
        takeHigher (upper, from);
        const auto rising = (lower >= 0.0) & (upper <= 1.0), falling = (upper <= 0.0) & (lower >= -1.0);
        const auto flat = (lower >= 1.0) | (upper <= -1.0);

        const auto sum = from + to, bend = (from * from + from * to + to * to) * third;
        const Phases flats = to >= 1.0 ? Phases {} + 1.0 : Phases {} - 1.0;
        auto means = rising ? sum - bend : falling ? sum + bend : flats;

        // The rest, which only the edges between the flats reach, one at a time.
        if (const auto closed = rising | falling | flat; ! holdsInEveryLane (closed))
        {
#if VORDA_HAS_WIDE_VECTORS
            means = averageEdges (from, to, closed, means);
#else
            averageEdgesInPlace (from, to, closed, means);
#endif
        }

        to = means;
    }

    /** The lanes that no closed form takes, one at a time. */
    static void averageEdgesInPlace (const Phases& from, const Phases& to, const Holds& closed, Phases& means) noexcept
    {
        for (size_t lane = 0; lane < oversamplingFactor; ++lane)
            if (closed[lane] == 0)
                means[lane] = averageCurve (from[lane], to[lane]);
    }

#if VORDA_HAS_WIDE_VECTORS
    /** The same out of line, so that the usual path keeps its values in registers, and built for AVX2 as its caller
        is, so that they go there and back in registers too. */
    [[gnu::noinline]] VORDA_WIDE_VECTORS_ONLY static Phases averageEdges (Phases from, Phases to, Holds closed,
                                                                          Phases means) noexcept
    {
        averageEdgesInPlace (from, to, closed, means);
        return means;
    }
#endif

    /** As clipToUnity() does, comparing as std::min and std::max do, so that a NaN becomes -1. */
    [[gnu::always_inline]] VORDA_WIDE_VECTORS_ONLY static void clip (Phases& values) noexcept
    {
        const Phases lowest = Phases {} - 1.0, highest = Phases {} + 1.0;
        takeHigher (values, lowest);
        takeLower (values, highest);
    }

    Interpolator input;
    Decimator mix;
    double previous = 0.0;
};

} // namespace vyr
