#pragma once

#include <cmath>

namespace vyr
{

/** The gain laws of the level controls. Any thread. */
struct VyrAudioUtils
{
    static constexpr float sliderMinimumDb = -100.0f;
    static constexpr float sliderRangeDb = 106.0f;

    /** The top of the level controls' travel, +6 dB. */
    static constexpr float maximumGain = 1.99526231f;

    /** A position from 0 to 1 spans -100 dB, which is silence, to +6 dB. */
    static float sliderToGain (float position) noexcept
    {
        const auto decibels = position * sliderRangeDb + sliderMinimumDb;
        return decibels > sliderMinimumDb ? std::pow (10.0f, decibels / 20.0f) : 0.0f;
    }

    /** The inverse. Gains above +6 dB give more than 1. */
    static float gainToSlider (float gain) noexcept
    {
        const auto decibels = gain > 0.0f ? 20.0 * std::log10 (static_cast<double> (gain)) : sliderMinimumDb;
        return static_cast<float> (std::fmax (decibels - sliderMinimumDb, 0.0) / sliderRangeDb);
    }

    /** Tapers a gain and raises it by some decibels. The natural logarithm is the taper: 0.5 gives 0.2, not 0.5. */
    static float applyGainDb (float gain, float decibels) noexcept
    {
        return gain > 0.0f ? std::pow (10.0f, (20.0f * std::log (gain) + decibels) / 20.0f) : 0.0f;
    }
};

} // namespace vyr
