#pragma once

#include "models/BiquadCoeffs.h"

#include <algorithm>

namespace vyr
{

/** Limits to -1..1. A NaN becomes -1, so that it never settles in a filter's memory. */
inline double clipToUnity (double value) noexcept
{
    return std::min (1.0, std::max (-1.0, value));
}

/** Whether a section's output, and with it its feedback, stops at full scale. */
enum class Headroom
{
    unlimited,
    clipped
};

/** One section of a recursive filter, for models that work sample by sample in double precision. It remembers plain
    inputs and outputs (direct form I), so its coefficients may move while it plays. One thread at a time. */
template <int order, Headroom headroom = Headroom::unlimited>
class FilterSection
{
public:
    static_assert (order == 1 || order == 2);

    /** The feedback terms are added, as in BiquadCoeffs. A first-order section ignores b2 and a2. */
    void setCoefficients (double newB0, double newB1, double newB2, double newA1, double newA2) noexcept
    {
        b0 = newB0;
        b1 = newB1;
        b2 = newB2;
        a1 = newA1;
        a2 = newA2;
    }

    void setCoefficients (const BiquadCoeffs& c) noexcept { setCoefficients (c.b0, c.b1, c.b2, c.a1, c.a2); }

    void reset() noexcept { x1 = x2 = y1 = y2 = 0.0; }

    double process (double x) noexcept
    {
        auto memory = b1 * x1;

        if constexpr (order == 2)
        {
            memory += b2 * x2 + a2 * y2;
            x2 = x1;
            y2 = y1;
        }

        x1 = x;
        y1 = b0 * x + (memory + a1 * y1);

        if constexpr (headroom == Headroom::clipped)
            y1 = clipToUnity (y1);

        return y1;
    }

private:
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
};

/** The rate for which a circuit is designed: 1 to 192000 Hz, and 1 for a NaN. */
inline double limitDesignRate (double sampleRate) noexcept
{
    return std::min (std::max (1.0, sampleRate), 192000.0);
}

} // namespace vyr
