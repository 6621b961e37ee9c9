#pragma once

#include "models/FilterSections.h"

#include <array>
#include <cmath>
#include <cstring>
#include <span>
#include <utility>

namespace vyr
{

/** The integrals of a clip at -1 and 1, from 0, which the clips below take means of. */
struct ClipIntegrals
{
    /** The integral of the clipped line. */
    static double first (double x) noexcept
    {
        const auto size = std::abs (x);
        return size <= 1.0 ? x * x / 2.0 : size - 0.5;
    }

    /** The integral of first(). */
    static double second (double x) noexcept
    {
        if (x > 1.0)
            return (x * x - x) / 2.0 + 1.0 / 6.0;

        if (x < -1.0)
            return -((x * x + x) / 2.0 + 1.0 / 6.0);

        return x * x * x / 6.0;
    }
};

/** Four values that the compiler works on as one: in one register where the processor has 256-bit ones. They go by
    reference: the width of the register that would hold them by value depends on the processor that the calling form
    was compiled for. */
typedef double FourValues __attribute__ ((vector_size (4 * sizeof (double))));

/** Lanes of FourValues to take, by number, or where a comparison of two holds, with every bit set. */
typedef long long FourLanes __attribute__ ((vector_size (sizeof (FourValues))));

/** Whether every lane of every one of the values lies within its limit, as std::abs (x) <= limit says: a NaN does
    not. */
template <typename... Values>
[[gnu::always_inline]] inline bool allWithin (const FourValues& limits, const Values&... values) noexcept
{
    auto holds = ~FourLanes {};
    ((holds &= (values <= limits) & (-values <= limits)), ...);

    const auto halves = holds & __builtin_shufflevector (holds, holds, 2, 3, 0, 1);
    return (halves[0] & halves[1]) != 0;
}

/** A hard clip at a limit that takes the mean of the clipped line between each value and the one before, so that
    its corners fold back far less than those of a plain clip. It lags by half a sample. Audio thread.
*/
class MeanClip
{
public:
    double process (double x) noexcept { return process (x, 1.0, 1.0); }

    /** With the limit's reciprocal, which a caller that keeps one limit for a while works out once. */
    double process (double x, double limit, double reciprocal) noexcept
    {
        const auto from = std::exchange (previous, x) * reciprocal, to = x * reciprocal;

        // Along the line itself, the mean is that of the ends.
        if (std::abs (from) <= 1.0 && std::abs (to) <= 1.0)
            return limit * (from + to) / 2.0;

        const auto span = to - from;

        // Closer than this, the difference of the integrals loses more digits than the mean gains.
        constexpr auto closest = 1.0e-6;

        if (std::abs (span) < closest)
            return limit * clipToUnity ((from + to) / 2.0);

        return limit * (ClipIntegrals::first (to) - ClipIntegrals::first (from)) / span;
    }

    /** The same over a block in place, four values at a time where none of them passes the limit of 1, nor the one
        before them. Inlined, so that it takes the form of the caller that the processor runs. */
    [[gnu::always_inline]] inline void process (std::span<double> samples) noexcept
    {
        size_t i = 0;

        for (; i + 4 <= samples.size(); i += 4)
        {
            FourValues to;
            std::memcpy (&to, &samples[i], sizeof (to));
            const FourValues from { previous, to[0], to[1], to[2] }, one { 1.0, 1.0, 1.0, 1.0 };

            if (allWithin (one, from, to))
            {
                // As above, where the limit and its reciprocal are 1.
                const FourValues means = (from + to) / 2.0;
                std::memcpy (&samples[i], &means, sizeof (means));
                previous = to[3];
            }
            else
            {
                for (auto& x : samples.subspan (i, 4))
                    x = process (x);
            }
        }

        for (auto& x : samples.subspan (i))
            x = process (x);
    }

private:
    double previous = 0.0;
};

/** A hard clip at a limit that takes the mean of the clip over every blend of its last three values, each as likely as
    any other: over the triangle whose corners they are. Its corners fold back far less again than MeanClip's, as it
    takes the second integral where that takes the first. It lags by one sample, and where it does not clip it is the
    mean of the three values, which takes more of the top than MeanClip's mean of two. Audio thread.
*/
class TriangleMeanClip
{
public:
    double process (double x) noexcept { return process (x, 1.0, 1.0); }

    /** With the limit's reciprocal, which a caller that keeps one limit for a while works out once. Inlined, so that
        it takes the form of the caller that the processor runs. */
    [[gnu::always_inline]] inline double process (double x, double limit, double reciprocal) noexcept
    {
        const auto [x1, x2] = std::exchange (older, { x, older[0] });

        // Along the line itself, the mean is that of the three values.
        if (std::abs (x) <= limit && std::abs (x1) <= limit && std::abs (x2) <= limit)
            return (x + x1 + x2) * (1.0 / 3.0);

        return limit * clippedMean (x * reciprocal, x1 * reciprocal, x2 * reciprocal);
    }

    /** The same for four values, each with its own limit, and their products with the gains; four at a time where
        none of them, nor the two before them, passes its limit. Inlined, so that it takes the form of the caller that
        the processor runs. */
    [[gnu::always_inline]] inline void process (FourValues& x, const FourValues& limits, const FourValues& reciprocals,
                                                const FourValues& gains) noexcept
    {
        const FourValues older1 { older[0], x[0], x[1], x[2] }, older2 { older[1], older[0], x[0], x[1] };

        if (allWithin (limits, x, older1, older2))
        {
            older = { x[3], x[2] };
            x = gains * ((x + older1 + older2) * (1.0 / 3.0));
            return;
        }

        for (size_t lane = 0; lane < 4; ++lane)
            x[lane] = gains[lane] * process (x[lane], limits[lane], reciprocals[lane]);
    }

private:
    /** Closer than this, a difference of integrals loses more digits than the mean gains. */
    static constexpr auto closest = 1.0e-5;

    /** The mean over the triangle: twice the second divided difference of the second integral. */
    static double clippedMean (double x0, double x1, double x2) noexcept
    {
        if (const auto span = x0 - x2; std::abs (span) >= closest)
            return 2.0 * (slope (x0, x1) - slope (x1, x2)) / span;

        // The first and last values nearly meet: the same, as the last one moves onto the first.
        const auto middle = (x0 + x2) / 2.0, apart = middle - x1;

        if (std::abs (apart) >= closest)
            return 2.0
                   * (ClipIntegrals::first (middle)
                      + (ClipIntegrals::second (x1) - ClipIntegrals::second (middle)) / apart)
                   / apart;

        return clipToUnity ((x0 + x1 + x2) / 3.0);
    }

    /** The mean of the clipped line's integral from b to a, worked out in closed form where both lie on one piece. */
    static double slope (double a, double b) noexcept
    {
        if (a > 1.0 && b > 1.0)
            return (a + b - 1.0) / 2.0;

        if (a < -1.0 && b < -1.0)
            return -(a + b + 1.0) / 2.0;

        if (std::abs (a) <= 1.0 && std::abs (b) <= 1.0)
            return (a * a + a * b + b * b) / 6.0;

        if (std::abs (a - b) < closest)
            return ClipIntegrals::first ((a + b) / 2.0);

        return (ClipIntegrals::second (a) - ClipIntegrals::second (b)) / (a - b);
    }

    std::array<double, 2> older {};
};

} // namespace vyr
