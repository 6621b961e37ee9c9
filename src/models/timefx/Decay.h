#pragma once

#include <cmath>

namespace vyr
{

/** How fast a reverb dies away: the seconds that each range takes to fall 60 dB. */
struct Decay
{
    double seconds = 1.0, lowSeconds = 1.0, highSeconds = 1.0;

    bool operator== (const Decay&) const = default;

    /** What is left after a while, of a sound that takes decaySeconds to fall 60 dB. */
    static double getGainAfter (double elapsedSeconds, double decaySeconds) noexcept
    {
        constexpr auto nepersIn60Db = 6.907755;
        return std::exp (-nepersIn60Db * elapsedSeconds / decaySeconds);
    }

    /** The input gain that gives a loop of this length a tail with the energy of the sound that caused it, given that
        the loop is heard after its losses. */
    double getUnityGain (double loopSeconds) const noexcept
    {
        const auto gain = getGainAfter (loopSeconds, seconds);
        return std::sqrt (1.0 - gain * gain) / gain;
    }
};

} // namespace vyr
