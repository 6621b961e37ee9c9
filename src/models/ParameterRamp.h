#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>

namespace vyr
{

/** How long a knob takes to arrive, and how long a bypass or a change of stages fades, in seconds. */
inline constexpr double standardRampSeconds = 0.05;

/** A linear juce::SmoothedValue whose target may be set from another thread while the audio thread runs it. */
class ParameterRamp
{
public:
    /** Any thread. The ramp starts when the audio thread next reads it. */
    void setTargetValue (float newTarget) noexcept { target.store (newTarget, std::memory_order_relaxed); }
    float getTargetValue() const noexcept { return target.load (std::memory_order_relaxed); }

    /** While no audio runs. Sets the length of the ramp and jumps to the target. */
    void reset (double sampleRate, double seconds = standardRampSeconds) noexcept
    {
        smoothed.reset (juce::roundToInt (sampleRate * seconds));
        smoothed.setCurrentAndTargetValue (getTargetValue());
    }

    // Audio thread.
    float getNextValue() noexcept { return followTarget().getNextValue(); }
    float getCurrentValue() noexcept { return followTarget().getCurrentValue(); }
    float skip (int numSamples) noexcept { return followTarget().skip (numSamples); }
    bool isSmoothing() noexcept { return followTarget().isSmoothing(); }

    /** Moves on by numSamples, and says whether it had yet to arrive. */
    bool advance (int numSamples) noexcept
    {
        auto& ramp = followTarget();

        if (! ramp.isSmoothing())
            return false;

        ramp.skip (numSamples);
        return true;
    }

    /** How far it moves in the next sample. */
    float getStepSize() noexcept
    {
        auto next = followTarget();
        return std::abs (next.skip (1) - smoothed.getCurrentValue());
    }

    /** Where it will be after numSamples, if its target stays. */
    float getValueAfter (int numSamples) noexcept
    {
        auto ahead = followTarget();
        return ahead.skip (numSamples);
    }

    void applyGain (float* samples, int numSamples) noexcept { followTarget().applyGain (samples, numSamples); }

    /** Mixes each sample of wet into dry by the ramp's next value, in place in wet: the target is read once. */
    void applyMix (float* wet, const float* dry, int numSamples) noexcept
    {
        auto& ramp = followTarget();

        if (! ramp.isSmoothing())
        {
            const auto mix = ramp.getCurrentValue();

            for (int i = 0; i < numSamples; ++i)
                wet[i] = dry[i] + mix * (wet[i] - dry[i]);

            return;
        }

        for (int i = 0; i < numSamples; ++i)
            wet[i] = dry[i] + ramp.getNextValue() * (wet[i] - dry[i]);
    }

private:
    juce::SmoothedValue<float>& followTarget() noexcept
    {
        smoothed.setTargetValue (getTargetValue());
        return smoothed;
    }

    std::atomic<float> target { 0.0f };
    juce::SmoothedValue<float> smoothed;
};

} // namespace vyr
