#pragma once

#include "base/BinResManager.h"
#include "model/PresetFile.h"
#include "res/Factory.h"
#include "support/Presets.h"

#include <algorithm>

namespace test
{

inline std::shared_ptr<vyr::VyrPresetData> loadFactoryPreset (int cell)
{
    juce::MemoryBlock bytes;
    cmn::BinResManager::getResource (res::factoryPresets[cell], bytes);

    juce::MemoryInputStream stream (bytes, false);
    vyr::PresetFile content;
    vyr::readPresetFile (&stream, content, true, {});
    return std::make_shared<vyr::VyrPresetData> (getCatalogue(), *content.entries.at (0).rawData);
}

/** Whether a head of the catalogue's Amp group plays in the preset, in a branch of a splitter too. */
inline bool hasAmplifier (const vyr::VyrPresetData& preset)
{
    return std::ranges::any_of (preset.getEffects().getItems (true),
                                [] (const auto& effect)
                                {
                                    const auto* group = effect->getGroup();
                                    return group != nullptr && group->getName() == "Amp";
                                });
}

/** A copy of the preset with its noise reducers switched off. */
inline std::shared_ptr<vyr::VyrPresetData> withoutNoiseReducers (const vyr::VyrPresetData& preset)
{
    auto copy = preset.clone();

    for (const auto& effect : copy->getEffects().getItems (true))
        if (effect->getTypeId() == vyr::EffectTypeId::noiseReduction)
            effect->setOn (false);

    return copy;
}

} // namespace test
