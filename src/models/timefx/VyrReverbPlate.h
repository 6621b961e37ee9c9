#pragma once

#include "dsp/OnePoleFilter.h"
#include "models/timefx/FeedbackNetwork.h"
#include "models/timefx/ReverbEffect.h"

namespace vyr
{

/** A steel plate: bright, without reflections, and dense at once. Bending waves travel faster the higher they are, so
    the treble of a note arrives before its body. */
class VyrReverbPlate final : public ReverbEffect
{
public:
    explicit VyrReverbPlate (double initialSampleRate);

private:
    static constexpr Rows rows = makeRows (4.3f, 17, 25, 30, 42);

    /** A sample of each channel, side by side. */
    using Pair = double __attribute__ ((vector_size (2 * sizeof (double))));

    static constexpr size_t numStages = 8;

    void resetTail() override;
    void setDecay (const Decay& decay, size_t rampLength) noexcept override { network.setDecay (decay, rampLength); }
    void reverberate (std::span<float> left, std::span<float> right) noexcept override;

    /** The all-pass stages that disperse the sound: each one's corner, as a share from OnePoleFilter::getShare(), and
        its charge in each channel. */
    std::array<double, numStages> stageShares {};
    std::array<Pair, numStages> stageCharges {};
    FeedbackNetwork network;
};

} // namespace vyr
