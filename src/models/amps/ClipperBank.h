#pragma once

#include "models/FilterSections.h"
#include "models/amps/Oversampling.h"

#include <cmath>
#include <utility>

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

    /** A parabola with slope 2 at rest that is flat where it meets the limit. */
    static double curve (double x) noexcept
    {
        const auto clipped = clipToUnity (x);
        return clipped * (2.0 - std::abs (clipped));
    }

private:
    static constexpr double third = 1.0 / 3.0;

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

    Interpolator input;
    Decimator mix;
    double previous = 0.0;
};

} // namespace vyr
