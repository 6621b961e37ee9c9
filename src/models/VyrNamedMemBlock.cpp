#include "models/VyrNamedMemBlock.h"

namespace vyr
{
namespace
{

std::int32_t hashText (const juce::String& text)
{
    constexpr std::uint32_t multiplier = 31;
    std::uint32_t hash = 0;

    for (const auto codePoint : text)
        hash = multiplier * hash + static_cast<std::uint32_t> (codePoint);

    return static_cast<std::int32_t> (hash);
}

} // namespace

VyrNamedMemBlock::VyrNamedMemBlock (const juce::String& blockName, juce::MemoryBlock bytes)
    : name (blockName.trim().isEmpty() ? "Untitled" : blockName.trim()),
      data (std::move (bytes)),
      hash (hashText (name + juce::String (data.getSize())))
{
}

} // namespace vyr
