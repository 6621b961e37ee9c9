#pragma once

#include "models/FilterSections.h"
#include "models/amps/Oversampling.h"

#include <cmath>

namespace vyr
{

/** The distortion of a head's preamp: a soft clipper at four times the rate, one branch for each phase. Audio thread.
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
            // A parabola with slope 2 at rest that is flat where it meets the limit.
            const auto driven = clipToUnity (clipToUnity (value) * gain);
            value = driven * (2.0 - std::abs (driven));
        }

        return clipToUnity (mix.process (branches));
    }

private:
    Interpolator input;
    Decimator mix;
};

} // namespace vyr
