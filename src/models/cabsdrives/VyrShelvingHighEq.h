#pragma once

#include "models/FilterSections.h"
#include "models/GlidingEffect.h"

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

    FilterSection<1> shelf;
};

} // namespace vyr
