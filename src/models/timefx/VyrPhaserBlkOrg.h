#pragma once

#include "models/GlidingEffect.h"
#include "models/timefx/Lfo.h"

namespace vyr
{

/** The Phase Machine: a row of swept all-pass stages, mixed with the dry signal. Every two stages make one notch.
    Its three models take the row's signal at different places, and differ in sweep and resonance. */
class VyrPhaserBlkOrg final : public GlidingEffect
{
public:
    explicit VyrPhaserBlkOrg (double initialSampleRate);

private:
    static constexpr size_t numStages = 8;

    void reset() override;
    void applyKnobs() noexcept override;
    void render (std::span<float> samples, std::span<float>) noexcept override;

    double getNextCoefficient() noexcept;

    Lfo lfo;
    double centre = 0.0, octaves = 0.0, skew = 0.0, loopGain = 0.0, wetGain = 1.0;
    std::array<double, numStages> taps {}, states {};
    double lastShifted = 0.0;
};

} // namespace vyr
