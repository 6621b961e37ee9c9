#pragma once

#include "base/BinResManager.h"
#include "model/PresetFile.h"
#include "res/Factory.h"
#include "support/Presets.h"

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

} // namespace test
