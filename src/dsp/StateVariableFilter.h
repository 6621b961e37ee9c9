#pragma once

#include "dsp/OnePoleFilter.h"

#include <algorithm>
#include <span>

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
        tune (warpFrequency (frequency, sampleRate), 1.0 / q, { 0.0, 0.0, 1.0 });
    }

    void setHighPass (double frequency, double q, double sampleRate) noexcept
    {
        tune (warpFrequency (frequency, sampleRate), 1.0 / q, { 1.0, 0.0, 0.0 });
    }

    /** Q holds where the gain is half as many decibels, so a cut is the mirror image of a boost. */
    void setPeak (double frequency, double q, double gainDb, double sampleRate) noexcept
    {
        const auto halfGain = std::pow (10.0, gainDb / 40.0);
        tune (warpFrequency (frequency, sampleRate), 1.0 / (q * halfGain), { 1.0, halfGain / q, 1.0 });
    }

    /** Moves in a straight line from this tuning to another filter's over the next numSamples, keeping the state,
        or jumps there for 0. Over a change as small as a knob makes in a few milliseconds, that is as smooth as
        retuning at every sample. */
    void glideTo (const StateVariableFilter& tuned, int numSamples) noexcept
    {
        remaining = std::max (0, numSamples);
        target = tuned.now;

        if (remaining == 0)
            now = target;
        else
            step = (target - now) * (1.0 / remaining);
    }

    bool isGliding() const noexcept { return remaining > 0; }

    /** Moves along a glide by the given samples at once, for a filter that only holds a glide's tuning, which
        another takes in steps (glideTo() for 0 samples). */
    void skipGlide (int numSamples) noexcept
    {
        const auto skipped = std::min (numSamples, remaining);
        remaining -= skipped;
        now = remaining > 0 ? now + step * skipped : target;
    }

    double process (double x) noexcept
    {
        if (remaining > 0)
            now = --remaining > 0 ? now + step : target;

        return now.process (x, bandState, lowState);
    }

    /** The same for each sample of a block, in place. Away from a glide the tuning and the memories stay in
        registers through the block. */
    void process (std::span<double> block) noexcept
    {
        if (remaining > 0)
        {
            std::ranges::transform (block, block.begin(), [this] (double x) { return process (x); });
            return;
        }

        const auto tuning = now;
        auto band = bandState, low = lowState;
        std::ranges::transform (block, block.begin(), [&] (double x) { return tuning.process (x, band, low); });
        bandState = band;
        lowState = low;
    }

    /** Two filters of the same tuning, as a stereo pair's, each over a block of its own in place, side by side:
        each gives the samples that its own process() would. */
    static void process (StateVariableFilter& first, StateVariableFilter& second, std::span<double> firstBlock,
                         std::span<double> secondBlock) noexcept
    {
        if (first.remaining > 0 || second.remaining > 0 || first.now != second.now
            || firstBlock.size() != secondBlock.size())
        {
            first.process (firstBlock);
            second.process (secondBlock);
            return;
        }

        using Pair = double __attribute__ ((vector_size (2 * sizeof (double))));
        const auto tuning = first.now;
        Pair band { first.bandState, second.bandState }, low { first.lowState, second.lowState };

        for (size_t i = 0; i < firstBlock.size(); ++i)
        {
            const auto y = tuning.process (Pair { firstBlock[i], secondBlock[i] }, band, low);
            firstBlock[i] = y[0];
            secondBlock[i] = y[1];
        }

        first.bandState = band[0];
        second.bandState = band[1];
        first.lowState = low[0];
        second.lowState = low[1];
    }

    double getGainDb (double frequency, double sampleRate) const noexcept
    {
        const auto& [corner, damping, scale, mix] = now;
        const auto w = warpFrequency (frequency, sampleRate) / corner;
        return 20.0
               * std::log10 (std::hypot (mix.low - mix.high * w * w, mix.band * w)
                             / std::hypot (1.0 - w * w, damping * w));
    }

private:
    struct Mix
    {
        double high, band, low;

        bool operator== (const Mix&) const = default;
    };

    struct Tuning
    {
        double corner = 0.0, damping = 0.0, scale = 1.0;
        Mix mix { 1.0, 0.0, 0.0 };

        Tuning operator- (const Tuning& other) const noexcept { return combine (other, -1.0); }
        Tuning operator+ (const Tuning& other) const noexcept { return combine (other, 1.0); }
        Tuning operator* (double factor) const noexcept
        {
            return { corner * factor,
                     damping * factor,
                     scale * factor,
                     { mix.high * factor, mix.band * factor, mix.low * factor } };
        }

        bool operator== (const Tuning&) const = default;

        /** One sample through the integrators whose memories are given, or as many side by side. */
        template <typename Value>
        Value process (Value x, Value& bandState, Value& lowState) const noexcept
        {
            const auto high = (x - (damping + corner) * bandState - lowState) * scale;
            const auto band = bandState + corner * high;
            const auto low = lowState + corner * band;
            bandState = band + corner * high;
            lowState = low + corner * band;
            return mix.high * high + mix.band * band + mix.low * low;
        }

        Tuning combine (const Tuning& other, double sign) const noexcept
        {
            return { corner + sign * other.corner,
                     damping + sign * other.damping,
                     scale + sign * other.scale,
                     { mix.high + sign * other.mix.high, mix.band + sign * other.mix.band,
                       mix.low + sign * other.mix.low } };
        }
    };

    void tune (double warpedCorner, double newDamping, Mix newMix) noexcept
    {
        now = { warpedCorner, newDamping, 1.0 / (1.0 + warpedCorner * (warpedCorner + newDamping)), newMix };
        remaining = 0;
    }

    Tuning now, target, step;
    int remaining = 0;
    double bandState = 0.0, lowState = 0.0;
};

} // namespace cmn
