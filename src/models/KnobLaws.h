#pragma once

#include <cmath>
#include <cstddef>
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
    void setPosition (double position, double taper) noexcept { rampTo (position, taper, 0); }

    /** Reaches the position after the given number of step() calls; at once for 0. */
    void rampTo (double position, double taper, size_t length) noexcept
    {
        const auto angle = std::numbers::pi / 2.0 * std::pow (position, taper);
        remaining = length;

        if (length == 0)
        {
            wetGain = std::sin (angle);
            dryGain = std::cos (angle);
            return;
        }

        wetTarget = std::sin (angle);
        dryTarget = std::cos (angle);

        // A mix that stays where it is takes no steps.
        if (wetTarget == wetGain && dryTarget == dryGain)
            remaining = 0;

        wetStep = (wetTarget - wetGain) / static_cast<double> (length);
        dryStep = (dryTarget - dryGain) / static_cast<double> (length);
    }

    /** Once a sample while it ramps, before the sample is mixed. */
    void step() noexcept
    {
        if (remaining == 0)
            return;

        if (--remaining == 0)
        {
            wetGain = wetTarget;
            dryGain = dryTarget;
        }
        else
        {
            wetGain += wetStep;
            dryGain += dryStep;
        }
    }

    bool isRamping() const noexcept { return remaining > 0; }

    float operator() (double dry, double wet) const noexcept
    {
        return static_cast<float> (dryGain * dry + wetGain * wet);
    }

private:
    double dryGain = 1.0, wetGain = 0.0;
    double dryTarget = 1.0, wetTarget = 0.0, dryStep = 0.0, wetStep = 0.0;
    size_t remaining = 0;
};

} // namespace vyr
