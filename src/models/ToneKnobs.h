#pragma once

#include <cmath>

namespace vyr
{

/** The positions of an amplifier's three tone knobs, each 0..1. */
struct ToneKnobs
{
    double bass = 0.5;
    double middle = 0.5;
    double treble = 0.5;

    /** The part of its resistance that a logarithmic bass potentiometer has reached: 0.033 to 1. */
    double getTaperedBass() const noexcept { return std::exp ((bass - 1.0) * 3.4); }

    bool operator== (const ToneKnobs&) const = default;
};

} // namespace vyr
