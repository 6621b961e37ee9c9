#pragma once

#include "models/ParameterRamp.h"

namespace vyr
{

/** A stage's own ramp towards a value that its model keeps. Two stages that are being crossfaded would otherwise both
    advance one shared ramp, and it would jump with every block. */
class KnobFollower
{
public:
    explicit KnobFollower (const std::atomic<float>& knob) noexcept : target (knob) {}

    /** While the stage does not play. */
    void reset (double sampleRate) noexcept
    {
        ramp.reset (sampleRate, standardRampSeconds);
        ramp.setCurrentAndTargetValue (target);
    }

    /** Audio thread, at the start of a block. Looks at the knob, and returns whether the value will move. */
    bool update() noexcept
    {
        ramp.setTargetValue (target);
        return ramp.isSmoothing();
    }

    double getNextValue() noexcept { return ramp.getNextValue(); }

private:
    const std::atomic<float>& target;
    juce::SmoothedValue<float> ramp;
};

} // namespace vyr
