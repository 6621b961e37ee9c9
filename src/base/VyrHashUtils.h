#pragma once

#include <juce_core/juce_core.h>

namespace vyr
{

/** How ids of effects and parameters are written in files. Any thread. */
struct VyrHashUtils
{
    /** An id as files hold it, for example "0x000b0200". */
    static juce::String toHexString (juce::uint32 value) { return juce::String::formatted ("0x%08x", value); }
};

} // namespace vyr
