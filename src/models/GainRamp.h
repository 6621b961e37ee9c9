#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstring>
#include <span>

namespace vyr
{

/** A gain that moves in a straight line to each new value, for a model that ramps to its tunings. Audio thread. */
class GainRamp
{
public:
    /** Reaches the gain in the given number of samples from where the ramp is now; at once for 0. */
    void rampTo (float gain, size_t length) noexcept
    {
        target = gain;
        remaining = gain != current ? length : 0;

        if (length == 0)
            current = gain;

        step = length > 0 ? (target - current) / static_cast<float> (length) : 0.0f;
    }

    /** Multiplies the samples by the gain along the ramp, without moving on. */
    void applyTo (std::span<float> samples) const noexcept { applyTo (samples, {}); }

    /** Multiplies both channels' samples by the gain along the ramp, without moving on; the right one may be empty. */
    void applyTo (std::span<float> left, std::span<float> right) const noexcept
    {
        jassert (right.empty() || right.size() == left.size());
        applyLines<true> (*this, left, *this, right);
    }

    /** Multiplies each channel by its own ramp, without moving on. Two ramps set to one length together, as a
        balance's are, take one pass over both channels. */
    static void applyTo (const GainRamp& leftGain, std::span<float> left, const GainRamp& rightGain,
                         std::span<float> right) noexcept
    {
        if (leftGain.remaining == rightGain.remaining && left.size() == right.size())
            return applyLines<false> (leftGain, left, rightGain, right);

        leftGain.applyTo (left);
        rightGain.applyTo (right);
    }

    /** The gains along the ramp for the samples that applyTo() would be given, without moving on. */
    void fill (std::span<float> gains) const noexcept
    {
        const auto ramped = std::min (gains.size(), remaining);
        const auto line = getLine();
        size_t i = 0;

        for (auto numbers = firstNumbers; i + numLanes <= ramped;
             i += numLanes, numbers += static_cast<float> (numLanes))
        {
            const auto lanes = line.at (numbers);
            std::memcpy (gains.data() + i, &lanes, sizeof lanes);
        }

        for (; i < ramped; ++i)
            gains[i] = at (i);

        std::fill (gains.begin() + static_cast<std::ptrdiff_t> (ramped), gains.end(), target);
    }

    bool isRamping() const noexcept { return remaining > 0; }

    /** The gain at a sample of the piece that applyTo() would be given. */
    float at (size_t sample) const noexcept
    {
        return sample < remaining ? current + step * static_cast<float> (sample + 1) : target;
    }

    /** Moves on by the samples that applyTo() was given. */
    void advance (size_t numSamples) noexcept
    {
        const auto ramped = std::min (numSamples, remaining);
        remaining -= ramped;
        current = remaining > 0 ? current + step * static_cast<float> (ramped) : target;
    }

private:
    /** Four samples, which the compiler keeps in one vector register where the processor has them. */
    using Lanes = float __attribute__ ((vector_size (4 * sizeof (float))));
    static constexpr size_t numLanes = 4;

    /** The samples' numbers, counted from 1, which a float holds exactly, so that each gain is the one at() gives. */
    static constexpr Lanes firstNumbers { 1.0f, 2.0f, 3.0f, 4.0f };

    /** The ramp in every lane, held apart from the ramp itself, which the samples might otherwise overlap. */
    struct Line
    {
        Lanes from, by;

        Lanes at (Lanes numbers) const noexcept { return from + by * numbers; }
    };

    Line getLine() const noexcept { return { Lanes {} + current, Lanes {} + step }; }

    /** For ramps of one length; the right channel may be empty, and with oneGain the left ramp serves both. */
    template <bool oneGain>
    static void applyLines (const GainRamp& leftGain, std::span<float> left, const GainRamp& rightGain,
                            std::span<float> right) noexcept
    {
        const auto ramped = std::min (left.size(), leftGain.remaining);
        const auto leftLine = leftGain.getLine(), rightLine = rightGain.getLine();
        size_t i = 0;

        for (auto numbers = firstNumbers; i + numLanes <= ramped;
             i += numLanes, numbers += static_cast<float> (numLanes))
        {
            const auto leftGains = leftLine.at (numbers);
            multiplyLanes (left.data() + i, leftGains);

            if (! right.empty())
                multiplyLanes (right.data() + i, oneGain ? leftGains : rightLine.at (numbers));
        }

        for (; i < ramped; ++i)
        {
            left[i] *= leftGain.at (i);

            if (! right.empty())
                right[i] *= rightGain.at (i);
        }

        for (const auto& [samples, gain] : { std::pair (left, &leftGain), { right, &rightGain } })
            if (ramped < samples.size())
                juce::FloatVectorOperations::multiply (samples.data() + ramped, gain->target, samples.size() - ramped);
    }

    static void multiplyLanes (float* samples, Lanes gains) noexcept
    {
        Lanes lanes;
        std::memcpy (&lanes, samples, sizeof lanes);
        lanes *= gains;
        std::memcpy (samples, &lanes, sizeof lanes);
    }

    float current = 1.0f, target = 1.0f, step = 0.0f;
    size_t remaining = 0;
};

} // namespace vyr
