#pragma once

#include "models/GlidingEffect.h"
#include "models/cabsdrives/FirstOrderSection.h"

namespace vyr
{

/** The emphasis and the de-emphasis shelf. They differ in their default gain, at which one undoes the other. */
class VyrShelvingHighEq final : public GlidingEffect
{
public:
    VyrShelvingHighEq (EffectTypeId, double initialSampleRate);

private:
    void reset() override { shelf = {}; }
    void applyKnobs() noexcept override;
    void render (std::span<float> samples, std::span<float>) noexcept override;

    FirstOrderSection shelf;
};

} // namespace vyr
