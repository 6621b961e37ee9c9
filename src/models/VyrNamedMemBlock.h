#pragma once

#include <juce_core/juce_core.h>

namespace vyr
{

/** An immutable named block of bytes, such as an impulse response, that presets and models share. */
class VyrNamedMemBlock
{
public:
    /** The name is trimmed; an empty one becomes "Untitled". */
    VyrNamedMemBlock (const juce::String& blockName, juce::MemoryBlock bytes);

    const juce::String& getName() const noexcept { return name; }
    const juce::MemoryBlock& getData() const noexcept { return data; }

    /** Identifies the block by its name and size. It is a signed number wherever it goes: in a parameter
        record's value and in a model's value slot. */
    std::int32_t getHash() const noexcept { return hash; }

private:
    const juce::String name;
    const juce::MemoryBlock data;
    const std::int32_t hash;
};

using SharedMemBlock = std::shared_ptr<const VyrNamedMemBlock>;

/** The value of a data parameter that holds this block: its hash, or 0 for none. */
inline std::int32_t getHashOrZero (const SharedMemBlock& block) noexcept
{
    return block != nullptr ? block->getHash() : 0;
}

} // namespace vyr
