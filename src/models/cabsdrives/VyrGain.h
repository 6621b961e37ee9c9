#pragma once

#include "models/GainRamp.h"
#include "models/GlidingEffect.h"

namespace vyr
{

/** The Booster: a clean gain of up to 24 dB. */
class VyrGain final : public GlidingEffect
{
public:
    explicit VyrGain (double initialSampleRate);

private:
    void applyKnobs() noexcept override;
    void render (std::span<float> left, std::span<float> right) noexcept override;

    GainRamp gain;
};

} // namespace vyr
