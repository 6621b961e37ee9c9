#pragma once

#include "dsp/OnePoleFilter.h"

namespace cmn
{

/** A second-order filter for one signal. Its state is that of two integrators, so unlike a biquad it can be retuned
    on every sample without a thump. Frequencies are in Hz. */
class StateVariableFilter
{
public:
    static constexpr double flatQ = std::numbers::sqrt2 / 2.0;

    void setLowPass (double frequency, double q, double sampleRate) noexcept
    {
        tune (warpFrequency (frequency, sampleRate), 1.0 / q);
        mix = { 0.0, 0.0, 1.0 };
    }

    void setHighPass (double frequency, double q, double sampleRate) noexcept
    {
        tune (warpFrequency (frequency, sampleRate), 1.0 / q);
        mix = { 1.0, 0.0, 0.0 };
    }

    /** Q holds where the gain is half as many decibels, so a cut is the mirror image of a boost. */
    void setPeak (double frequency, double q, double gainDb, double sampleRate) noexcept
    {
        const auto halfGain = std::pow (10.0, gainDb / 40.0);
        tune (warpFrequency (frequency, sampleRate), 1.0 / (q * halfGain));
        mix = { 1.0, halfGain / q, 1.0 };
    }

    double process (double x) noexcept
    {
        const auto high = (x - (damping + corner) * bandState - lowState) * scale;
        const auto band = bandState + corner * high;
        const auto low = lowState + corner * band;
        bandState = band + corner * high;
        lowState = low + corner * band;
        return mix.high * high + mix.band * band + mix.low * low;
    }

    double getGainDb (double frequency, double sampleRate) const noexcept
    {
        const auto w = warpFrequency (frequency, sampleRate) / corner;
        return 20.0
               * std::log10 (std::hypot (mix.low - mix.high * w * w, mix.band * w)
                             / std::hypot (1.0 - w * w, damping * w));
    }

private:
    struct Mix
    {
        double high, band, low;
    };

    void tune (double warpedCorner, double newDamping) noexcept
    {
        corner = warpedCorner;
        damping = newDamping;
        scale = 1.0 / (1.0 + corner * (corner + damping));
    }

    double corner = 0.0, damping = 0.0, scale = 1.0;
    Mix mix { 1.0, 0.0, 0.0 };
    double bandState = 0.0, lowState = 0.0;
};

} // namespace cmn
