#pragma once

#include <juce_core/juce_core.h>

namespace vyr
{

/** A preset blob: the one stored form of a preset, in files, in a host's project and on the forum. */
class VyrRawPresetData : public juce::Array<juce::uint8>
{
public:
    VyrRawPresetData() = default;
    VyrRawPresetData (const void* bytes, size_t length)
        : Array (static_cast<const juce::uint8*> (bytes), static_cast<int> (length))
    {
    }

    std::shared_ptr<VyrRawPresetData> clone() const { return std::make_shared<VyrRawPresetData> (*this); }
};

} // namespace vyr
