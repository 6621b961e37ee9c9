#pragma once

#include "models/GlidingEffect.h"
#include "models/timefx/Lfo.h"

namespace vyr
{

/** The Phase Machine: a row of swept all-pass stages, mixed with the dry signal. Every two stages make one notch, and
    Reso feeds the row back into itself, which raises the peaks between the notches. Its three models take the row's
    signal at different places, and differ in sweep and resonance. Both sides sweep together. */
class VyrPhaserBlkOrg final : public GlidingEffect
{
public:
    explicit VyrPhaserBlkOrg (double initialSampleRate);

private:
    static constexpr size_t numStages = 8;
    using Sides = std::array<double, 2>;

    void reset() override;
    void applyKnobs() noexcept override;
    void render (std::span<float> left, std::span<float> right) noexcept override;

    double getNextCoefficient() noexcept;
    Sides shift (Sides x, double coefficient) noexcept;

    Lfo lfo;
    double centre = 0.0, octaves = 0.0, skew = 0.0, loopGain = 0.0, outputGain = 1.0;
    std::array<double, numStages> taps {};
    std::array<Sides, numStages> states {};
};

} // namespace vyr
