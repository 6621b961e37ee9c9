#pragma once

#include "models/EffectTypeId.h"

#include <juce_core/juce_core.h>

namespace vyr
{

/** What the properties page shows about an effect. The page hides the rows that are empty or 0. */
struct VyrEffectProperties
{
    /** A cell whose preset contains the effect. */
    struct PresetUse
    {
        int cellIndex;
        juce::String cellNumber, presetName;
    };

    EffectTypeId typeId = EffectTypeId::none;
    juce::String name, description, category, dspRequirement, processing, version, installed, favourite;
    int availability = 0;
    std::vector<PresetUse> usages;
};

} // namespace vyr
