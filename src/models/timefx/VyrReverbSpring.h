#pragma once

#include "dsp/StreamResampler.h"
#include "models/timefx/ReverbEffect.h"
#include "models/timefx/SpringTank.h"

namespace vyr
{

/** The spring reverb: the sum of both channels goes down to the tank's rate, and its two sides come back up. */
class VyrReverbSpring final : public ReverbEffect
{
public:
    explicit VyrReverbSpring (double initialSampleRate);

private:
    static constexpr Rows rows = makeRows (7.0f, 16, 26, 0, 42);

    void resetTail() override;
    /** The tank's ramps are as long in time as the others, at its own rate. */
    void setDecay (const Decay& decay, size_t rampLength) noexcept override
    {
        tank.setDecay (decay, rampLength / factor);
    }
    void reverberate (std::span<float> left, std::span<float> right) noexcept override;

    SpringTank tank;
    size_t factor = 1;
    std::optional<cmn::StreamResampler> toTank, fromLeftPickup, fromRightPickup;
};

} // namespace vyr
