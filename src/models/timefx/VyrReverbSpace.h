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

        /** The same for a block, into as many samples. While no reflection comes sooner than the block is long, each
            reflection is added to the whole block at once, with the gains that it takes at each sample. */
        void process (std::span<const float> input, std::span<float> output) noexcept;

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
