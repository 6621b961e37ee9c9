#pragma once

#include <juce_core/juce_core.h>

namespace cmn
{

/** A document of the resource store, in UTF-8 or as its byte-order mark says; empty for an invalid id. Any thread. */
juce::String loadTextResource (int resourceId);

} // namespace cmn
