#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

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
        const auto ramped = static_cast<int> (std::min (left.size(), remaining));
        const auto from = current, by = step;

        // A whole number of 32 bits converts to a float in a vector instruction, where one of 64 bits takes a call.
        // One gain serves both channels, which never overlap.
        if (float* __restrict l = left.data(), * __restrict r = right.data(); r != nullptr)
            for (int i = 0; i < ramped; ++i)
            {
                const auto gain = from + by * static_cast<float> (i + 1);
                l[i] *= gain;
                r[i] *= gain;
            }
        else
            for (int i = 0; i < ramped; ++i)
                l[i] *= from + by * static_cast<float> (i + 1);

        for (auto samples : { left, right })
            if (const auto held = static_cast<size_t> (ramped); held < samples.size())
                juce::FloatVectorOperations::multiply (samples.data() + held, target, samples.size() - held);
    }

    /** Multiplies each channel by its own ramp, without moving on. Two ramps set to one length together, as a
        balance's are, take one pass over both channels. */
    static void applyTo (const GainRamp& leftGain, std::span<float> left, const GainRamp& rightGain,
                         std::span<float> right) noexcept
    {
        if (leftGain.remaining != rightGain.remaining || left.size() != right.size())
        {
            leftGain.applyTo (left);
            rightGain.applyTo (right);
            return;
        }

        const auto ramped = static_cast<int> (std::min (left.size(), leftGain.remaining));
        const auto fromLeft = leftGain.current, byLeft = leftGain.step;
        const auto fromRight = rightGain.current, byRight = rightGain.step;
        float* __restrict l = left.data(), * __restrict r = right.data();

        for (int i = 0; i < ramped; ++i)
        {
            const auto number = static_cast<float> (i + 1);
            l[i] *= fromLeft + byLeft * number;
            r[i] *= fromRight + byRight * number;
        }

        if (const auto held = static_cast<size_t> (ramped); held < left.size())
        {
            juce::FloatVectorOperations::multiply (l + held, leftGain.target, left.size() - held);
            juce::FloatVectorOperations::multiply (r + held, rightGain.target, right.size() - held);
        }
    }

    /** The gains along the ramp for the samples that applyTo() would be given, without moving on. */
    void fill (std::span<float> gains) const noexcept
    {
        const auto ramped = static_cast<int> (std::min (gains.size(), remaining));

        for (int i = 0; i < ramped; ++i)
            gains[static_cast<size_t> (i)] = current + step * static_cast<float> (i + 1);

        std::fill (gains.begin() + ramped, gains.end(), target);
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
    float current = 1.0f, target = 1.0f, step = 0.0f;
    size_t remaining = 0;
};

} // namespace vyr
