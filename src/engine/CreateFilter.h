#pragma once

#include "engine/VyrFilterChain.h"

#include <optional>

namespace vyr
{

/** What an element needs to know beyond its effect record. */
struct FilterContext
{
    double sampleRate;

    /** BPM, for tempo-synced parameters. */
    int tempo;

    /** Pedal positions, 0..1, so that they survive a rebuild. Empty when no controller is mapped to the pedal. */
    std::optional<float> volumePedal {};
    std::optional<float> wahPedal {};
};

/** Builds the element for a preset's effect, with its values and branches, not yet prepared. Pedal positions are
    written into the effect. Never on the audio thread. */
std::shared_ptr<VyrFilter> createFilter (VyrEffectInfo& effect, const FilterContext& context);

} // namespace vyr
