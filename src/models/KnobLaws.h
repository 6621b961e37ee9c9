#pragma once

#include <cmath>
#include <numbers>

namespace vyr
{

// How a knob's position, 0 to 1, becomes a gain or a frequency.

inline double decibelsToGain (double decibels) noexcept
{
    return std::pow (10.0, decibels / 20.0);
}

/** Equal turns give equal ratios, which is how gain and pitch are heard. */
inline double sweep (double position, double from, double to) noexcept
{
    return from * std::pow (to / from, position);
}

/** A volume control: silent at 0, 12 dB down half-way. */
inline double volumeTaper (double position) noexcept
{
    return position * position;
}

/** Mixes an effect with its dry signal at constant power, as suits two signals that are not in phase. */
class DryWetMix
{
public:
    /** All dry at 0 and all wet at 1. A taper above 1 gives more of the knob's travel to the subtle settings. */
    void setPosition (double position, double taper) noexcept
    {
        const auto angle = std::numbers::pi / 2.0 * std::pow (position, taper);
        wetGain = std::sin (angle);
        dryGain = std::cos (angle);
    }

    float operator() (double dry, double wet) const noexcept
    {
        return static_cast<float> (dryGain * dry + wetGain * wet);
    }

private:
    double dryGain = 1.0, wetGain = 0.0;
};

} // namespace vyr
