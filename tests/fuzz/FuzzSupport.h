#pragma once

#include <juce_events/juce_events.h>

#include <span>

/** What every fuzz target shares. A target's LLVMFuzzerTestOneInput runs on the one thread, which is also the
    message thread. */
namespace fuzz
{

/** JUCE's runtime and a home folder of its own, made on the first call. The folder goes when the program ends. */
void prepare();

inline std::span<const std::uint8_t> toSpan (const std::uint8_t* data, size_t size) noexcept
{
    return { data, size };
}

inline juce::MemoryBlock toBlock (const std::uint8_t* data, size_t size)
{
    return { data, size };
}

} // namespace fuzz
