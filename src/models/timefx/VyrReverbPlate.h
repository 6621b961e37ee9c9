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

    using Dispersion = std::array<cmn::OnePoleFilter, 8>;

    void resetTail() override;
    void setDecay (const Decay& decay, size_t rampLength) noexcept override { network.setDecay (decay, rampLength); }
    void reverberate (std::span<float> left, std::span<float> right) noexcept override;

    static float disperse (Dispersion&, double x) noexcept;

    std::array<Dispersion, 2> dispersions;
    FeedbackNetwork network;
};

} // namespace vyr
