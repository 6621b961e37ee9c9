#pragma once

#include "models/FilterSections.h"
#include "models/GlidingEffect.h"
#include "models/RampSteps.h"
#include "models/RampedValues.h"

#include <limits>

namespace vyr
{

/** The emphasis and the de-emphasis shelf. They differ in their default gain, at which one undoes the other. */
class VyrShelvingHighEq final : public GlidingEffect
{
public:
    VyrShelvingHighEq (EffectTypeId, double initialSampleRate);

private:
    void reset() override
    {
        shelf.reset();
        tunedCorner = tunedGain = std::numeric_limits<float>::quiet_NaN();
    }

    void applyKnobs() noexcept override;
    void render (std::span<float> samples, std::span<float>) noexcept override;
    void filter (std::span<float> samples) noexcept;
    void applyCoefficients() noexcept;

    /** The shelf's b0, b1 and a1, which step once in 16 samples on their way from one design to the next. */
    RampedValues<3> coefficients;
    RampSteps steps { 16 };
    FilterSection<1> shelf;

    /** The knobs where the design's parts were last worked out: a NaN for none. */
    float tunedCorner = std::numeric_limits<float>::quiet_NaN(), tunedGain = tunedCorner;
    ShelfCorner cornerPart {};
    ShelfGain gainPart {};
};

} // namespace vyr
