#pragma once

#include <cmath>
#include <numbers>

namespace vyr
{

/** A slow sine and its cosine, as a point that turns on the unit circle. Its speed may change at any time. */
class Lfo
{
public:
    /** The phase is in radians. */
    explicit Lfo (double phase = 0.0) noexcept : sine (std::sin (phase)), cosine (std::cos (phase)) {}

    void setFrequency (double frequency, double sampleRate) noexcept
    {
        const auto angle = 2.0 * std::numbers::pi * frequency / sampleRate;
        stepSine = std::sin (angle);
        stepCosine = std::cos (angle);
    }

    /** Once a sample. In double precision the radius drifts by less than a thousandth in a year. */
    void advance() noexcept
    {
        const auto lastSine = sine;
        sine = sine * stepCosine + cosine * stepSine;
        cosine = cosine * stepCosine - lastSine * stepSine;
    }

    double getSine() const noexcept { return sine; }
    double getCosine() const noexcept { return cosine; }

private:
    double sine, cosine, stepSine = 0.0, stepCosine = 1.0;
};

} // namespace vyr
