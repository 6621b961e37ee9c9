#pragma once

#include "models/FilterSections.h"

#include <cmath>

namespace vyr
{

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

        return limit * (integral (to) - integral (from)) / span;
    }

private:
    /** The integral of the clipped line from 0. */
    static double integral (double x) noexcept
    {
        const auto size = std::abs (x);
        return size <= 1.0 ? x * x / 2.0 : size - 0.5;
    }

    double previous = 0.0;
};

} // namespace vyr
