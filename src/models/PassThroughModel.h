#pragma once

#include "models/GlidingEffect.h"

namespace vyr
{

/** A model that has an id and a number of parameters but no sound. None is in the catalogue, so no preset holds one. */
class PassThroughModel final : public GlidingEffect
{
public:
    PassThroughModel (EffectTypeId id, double initialSampleRate, size_t numRows = 0)
        : GlidingEffect (id, initialSampleRate, Channels::stereo, std::span (spareRows).first (numRows))
    {
    }

private:
    static constexpr auto spareRows = withSpareRows<22> ({ ParamDefRow {} });

    void applyKnobs() noexcept override {}
    void render (std::span<float>, std::span<float>) noexcept override {}
};

} // namespace vyr
