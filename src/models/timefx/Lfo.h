#pragma once

#include <array>
#include <cmath>
#include <numbers>

namespace vyr
{

/** The sine and cosine of the angle that an oscillator turns by in one sample. */
struct LfoStep
{
    double sine = 0.0, cosine = 1.0;

    static LfoStep of (double frequency, double sampleRate) noexcept
    {
        const auto angle = 2.0 * std::numbers::pi * frequency / sampleRate;

        // A step is a small angle, where the series' first terms are exact in double precision and cost a fraction of
        // the library's sine and cosine, which a gliding speed would otherwise take at every tuning.
        if (std::abs (angle) >= smallAngle)
            return { std::sin (angle), std::cos (angle) };

        const auto a2 = angle * angle;
        return {
            angle
                * (1.0
                   - a2 * (1.0 / 6.0)
                         * (1.0 - a2 * (1.0 / 20.0) * (1.0 - a2 * (1.0 / 42.0) * (1.0 - a2 * (1.0 / 72.0))))),
            1.0
                - a2 * 0.5
                      * (1.0
                         - a2 * (1.0 / 12.0)
                               * (1.0 - a2 * (1.0 / 30.0) * (1.0 - a2 * (1.0 / 56.0) * (1.0 - a2 * (1.0 / 90.0))))),
        };
    }

    /** Below it, the next terms of the series are under 1e-19 of the step. */
    static constexpr double smallAngle = 0.1;
};

/** A slow sine and its cosine, as a point that turns on the unit circle. Its speed may change at any time. */
class Lfo
{
public:
    /** The phase is in radians. */
    explicit Lfo (double phase = 0.0) noexcept : sine (std::sin (phase)), cosine (std::cos (phase)) {}

    void setFrequency (double frequency, double sampleRate) noexcept { step = LfoStep::of (frequency, sampleRate); }

    /** Once a sample. In double precision the radius drifts by less than a thousandth in a year. */
    void advance() noexcept
    {
        const auto lastSine = sine;
        sine = sine * step.cosine + cosine * step.sine;
        cosine = cosine * step.cosine - lastSine * step.sine;
    }

    double getSine() const noexcept { return sine; }
    double getCosine() const noexcept { return cosine; }

private:
    double sine, cosine;
    LfoStep step;
};

/** Several of them side by side, so that advancing them all takes a few vector instructions. Each gives the same
    values as an Lfo, from the same steps. */
template <size_t size>
class LfoBank
{
public:
    LfoBank() noexcept
    {
        sines.fill (0.0);
        cosines.fill (1.0);
        stepSines.fill (0.0);
        stepCosines.fill (1.0);
    }

    /** The phase is in radians. */
    void start (size_t index, double phase) noexcept
    {
        sines[index] = std::sin (phase);
        cosines[index] = std::cos (phase);
    }

    void setFrequency (size_t index, double frequency, double sampleRate) noexcept
    {
        const auto step = LfoStep::of (frequency, sampleRate);
        stepSines[index] = step.sine;
        stepCosines[index] = step.cosine;
    }

    /** Once a sample. */
    void advance() noexcept
    {
        for (size_t i = 0; i < size; ++i)
        {
            const auto lastSine = sines[i];
            sines[i] = sines[i] * stepCosines[i] + cosines[i] * stepSines[i];
            cosines[i] = cosines[i] * stepCosines[i] - lastSine * stepSines[i];
        }
    }

    double getSine (size_t index) const noexcept { return sines[index]; }
    double getCosine (size_t index) const noexcept { return cosines[index]; }

private:
    std::array<double, size> sines, cosines, stepSines, stepCosines;
};

} // namespace vyr
