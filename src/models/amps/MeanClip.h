#pragma once

#include "models/FilterSections.h"

#include <array>
#include <cmath>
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

    /** With the limit's reciprocal, which a caller that keeps one limit for a while works out once. */
    double process (double x, double limit, double reciprocal) noexcept
    {
        const auto [x1, x2] = std::exchange (older, { x, older[0] });

        // Along the line itself, the mean is that of the three values.
        if (std::abs (x) <= limit && std::abs (x1) <= limit && std::abs (x2) <= limit)
            return (x + x1 + x2) * (1.0 / 3.0);

        return limit * clippedMean (x * reciprocal, x1 * reciprocal, x2 * reciprocal);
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
