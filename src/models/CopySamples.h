#pragma once

#include <algorithm>

namespace vyr
{

/** Copies a channel, unless it is being processed in place. */
inline void copySamples (const float* source, float* destination, int numSamples) noexcept
{
    if (source != destination)
        std::copy_n (source, numSamples, destination);
}

} // namespace vyr
