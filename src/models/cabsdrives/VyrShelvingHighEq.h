#pragma once

#include "models/FilterSections.h"
#include "models/GlidingEffect.h"
#include "models/RampedValues.h"

namespace vyr
{

/** The emphasis and the de-emphasis shelf. They differ in their default gain, at which one undoes the other. */
class VyrShelvingHighEq final : public GlidingEffect
{
public:
    VyrShelvingHighEq (EffectTypeId, double initialSampleRate);

private:
    void reset() override { shelf.reset(); }
    void applyKnobs() noexcept override;
    void render (std::span<float> samples, std::span<float>) noexcept override;
    void filter (std::span<float> samples) noexcept;
    void applyCoefficients() noexcept;

    /** Along a ramp from one design to the next, the coefficients step once in this many samples. */
    static constexpr size_t samplesPerStep = 16;

    /** The shelf's b0, b1 and a1. */
    RampedValues<3> coefficients;
    size_t samplesUntilStep = 0;
    FilterSection<1> shelf;
};

} // namespace vyr
