#pragma once

#include "models/BiquadCoeffs.h"

#include <algorithm>
#include <array>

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

    /** Takes whatever setCoefficients() does. */
    template <typename... Coefficients>
    static FilterSection from (const Coefficients&... coefficients) noexcept
    {
        FilterSection section;
        section.setCoefficients (coefficients...);
        return section;
    }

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

    /** From b0, b1, b2, a0, a1, a2, as JUCE designs them. */
    void setCoefficients (const std::array<double, 6>& design) noexcept
    {
        const auto a0 = design[3];
        setCoefficients (design[0] / a0, design[1] / a0, design[2] / a0, -design[4] / a0, -design[5] / a0);
    }

    /** From b0, b1, a0, a1. */
    void setCoefficients (const std::array<double, 4>& design) noexcept
    {
        setCoefficients (design[0] / design[2], design[1] / design[2], 0.0, -design[3] / design[2], 0.0);
    }

    void copyCoefficients (const FilterSection& other) noexcept
    {
        setCoefficients (other.b0, other.b1, other.b2, other.a1, other.a2);
    }

    void reset() noexcept { x1 = x2 = y1 = y2 = 0.0; }

    /** b0, b1, b2, a1 and a2, as setCoefficients() takes them. */
    std::array<double, 5> getCoefficients() const noexcept { return { b0, b1, b2, a1, a2 }; }

    /** The inputs and outputs that it remembers, the latest of each first: x1, x2, y1, y2. */
    std::array<double, 4> getMemories() const noexcept { return { x1, x2, y1, y2 }; }

    void setMemories (const std::array<double, 4>& memories) noexcept
    {
        x1 = memories[0];
        x2 = memories[1];
        y1 = memories[2];
        y2 = memories[3];
    }

    /** The part of the next output that does not wait for the next input: the output is b0 times the input plus
        this. A feedback loop that chains sections works out their products outside the loop's path with it. */
    double getPending() const noexcept
    {
        auto memory = b1 * x1 + a1 * y1;

        if constexpr (order == 2)
            memory += b2 * x2 + a2 * y2;

        return memory;
    }

    double getB0() const noexcept { return b0; }

    /** Moves on by a sample whose output the caller has worked out from getPending(). Only without headroom, as the
        output is not clipped here. */
    void advance (double x, double y) noexcept
    {
        static_assert (headroom == Headroom::unlimited);

        if constexpr (order == 2)
        {
            x2 = x1;
            y2 = y1;
        }

        x1 = x;
        y1 = y;
    }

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

double processInSeries (auto& sections, double x) noexcept
{
    for (auto& section : sections)
        x = section.process (x);

    return x;
}

/** The rate for which a circuit is designed: 1 to 192000 Hz, and 1 for a NaN. */
inline double limitDesignRate (double sampleRate) noexcept
{
    return std::min (std::max (1.0, sampleRate), 192000.0);
}

/** Keeps a corner below half the rate, beyond which no design is stable. */
inline double limitCorner (double frequency, double sampleRate) noexcept
{
    return std::min (frequency, 0.49 * sampleRate);
}

} // namespace vyr
