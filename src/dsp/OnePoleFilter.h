#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cmn
{

/** The analogue corner frequency that the bilinear transform maps to the given one, with half the rate as infinity. */
inline double warpFrequency (double frequency, double sampleRate) noexcept
{
    constexpr auto highestShareOfRate = 0.49;
    return std::tan (std::numbers::pi * std::min (frequency / sampleRate, highestShareOfRate));
}

/** A resistor and a capacitor: 6 dB an octave. Its corner may move while it plays. Each call takes one sample, so a
    filter serves one signal through one of its outputs. */
class OnePoleFilter
{
public:
    void setCorner (double frequency, double sampleRate) noexcept { setShare (getShare (frequency, sampleRate)); }

    /** A corner from getShare(), for filters that share it. */
    void setShare (double cornerShare) noexcept { share = cornerShare; }

    double lowPass (double x) noexcept { return lowPass (x, share, charge); }
    double highPass (double x) noexcept { return x - lowPass (x); }

    double allPass (double x) noexcept { return 2.0 * lowPass (x) - x; }

    /** Scales what lies above the corner. */
    double highShelf (double x, double gain) noexcept { return x + (gain - 1.0) * highPass (x); }

    // For a bank of filters that keeps its own state.

    static double getShare (double frequency, double sampleRate) noexcept
    {
        const auto warped = warpFrequency (frequency, sampleRate);
        return warped / (1.0 + warped);
    }

    template <typename Sample>
    static Sample lowPass (Sample x, Sample cornerShare, Sample& state) noexcept
    {
        const auto change = cornerShare * (x - state);
        const auto y = state + change;
        state = y + change;
        return y;
    }

private:
    double share = 0.0, charge = 0.0;
};

} // namespace cmn
