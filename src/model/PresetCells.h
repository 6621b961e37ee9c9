#pragma once

#include "model/VyrPresetData.h"

namespace vyr
{

/** The device's numbered presets, as far as the data model needs to see them. */
class PresetCells
{
public:
    /** Not counting the edit slot. */
    static constexpr int numCells = 128;

    virtual ~PresetCells() = default;

    /** May be empty. */
    virtual std::shared_ptr<VyrPresetData> getPresetCell (int cell) const = 0;

    /** The cell's number in the format that the user has chosen. */
    virtual juce::String getCellNumberText (int cell) const = 0;
};

} // namespace vyr
