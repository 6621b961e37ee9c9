#pragma once

#include "engine/VyrFilter.h"

namespace vyr
{

/** Elements in series: the processing form of a preset, or of one branch of a splitter. It is filled and prepared
    before the audio thread gets it, and its elements stay the same from then on. */
class VyrFilterChain
{
public:
    void addFilter (std::shared_ptr<VyrFilter> filter);
    const FilterList& getFilters() const noexcept { return filters; }

    void prepare (double sampleRate, int blockSize);

    /** Audio thread. An empty chain passes the signal through. */
    void process (const ChainBlock&);

    /** Every element, each followed by those nested in it: the order of VyrEffectInfoSet::getItems (true). */
    FilterList collectFilters() const;

    /** True if playing these effects takes a new chain, false if setting values is enough. */
    bool isStructureDifferent (const EffectList& effects) const;

private:
    FilterList filters;
};

} // namespace vyr
