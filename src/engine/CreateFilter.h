#pragma once

#include "engine/HostKnobs.h"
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

    /** Where the player has left the pedals, 0..1, if they are mapped and have moved. */
    std::optional<float> volumePedal = {}, wahPedal = {};

    /** How many of the host's knob values the preset has taken in. */
    HostKnobs::Counts knobCounts = {};
};

/** Builds the element for a preset's effect, with its values and branches, not yet prepared. Never on the audio
    thread. */
std::shared_ptr<VyrFilter> createFilter (const VyrEffectInfo& effect, const FilterContext& context);

} // namespace vyr
