#pragma once

#include "engine/VyrFilterChain.h"

namespace vyr
{

/** What an element needs to know beyond its effect record. */
struct FilterContext
{
    double sampleRate;

    /** BPM, for tempo-synced parameters. */
    int tempo;
};

/** Builds the element for a preset's effect, with its values and branches, not yet prepared. Never on the audio
    thread. */
std::shared_ptr<VyrFilter> createFilter (const VyrEffectInfo& effect, const FilterContext& context);

} // namespace vyr
