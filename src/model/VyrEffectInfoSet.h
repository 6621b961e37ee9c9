#pragma once

#include "model/VyrEffectInfo.h"

namespace vyr
{

/** The effects of a preset, in chain order. Used by the thread that owns the preset. */
struct VyrEffectInfoSet
{
    /** With flatten, every splitter is followed by the effects of its branches, depth first. */
    EffectList getItems (bool flatten) const;

    /** Becomes a deep copy of the other set. */
    void assign (const VyrEffectInfoSet& other);
    bool isEqual (const VyrEffectInfoSet& other) const;

    EffectList items;

    // The preset format has room for these. They are kept, but mean nothing to us.
    std::array<float, 2> realValues {};
    std::array<int, 4> integerValues {};
};

} // namespace vyr
