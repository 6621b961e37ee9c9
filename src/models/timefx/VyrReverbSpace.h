#pragma once

#include "models/timefx/FeedbackNetwork.h"
#include "models/timefx/ReverbEffect.h"

namespace vyr
{

/** The Room, Chamber, Hall, Arena and Canyon: early reflections from the walls, and a tail as slow to build as the
    space is large. */
class VyrReverbSpace final : public ReverbEffect
{
public:
    VyrReverbSpace (EffectTypeId, double initialSampleRate);

private:
    struct Space;

    static constexpr size_t numReflections = 6;

    /** What one ear hears of the walls. */
    struct Reflections
    {
        float process (float x) noexcept;

        DelayLine line;
        std::array<size_t, numReflections> delays {};
        RampedValues<numReflections> gains;
    };

    static const Space& findSpace (EffectTypeId);

    void resetTail() override;
    void setDecay (const Decay&, size_t rampLength) noexcept override;
    void reverberate (std::span<float> left, std::span<float> right) noexcept override;

    const Space& space;
    std::array<Reflections, 2> reflections;
    FeedbackNetwork network;
};

} // namespace vyr
