#pragma once

#include "engine/VyrFilter.h"

namespace vyr
{

class KnobBindings;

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

    /** The parameters that the host's knobs move, of a whole preset's chain; set before it plays. */
    void setKnobBindings (std::unique_ptr<KnobBindings>);
    KnobBindings* getKnobBindings() const noexcept { return knobBindings.get(); }

    VyrFilterChain();
    VyrFilterChain (VyrFilterChain&&) noexcept;
    VyrFilterChain& operator= (VyrFilterChain&&) noexcept;
    ~VyrFilterChain();

private:
    FilterList filters;
    std::unique_ptr<KnobBindings> knobBindings;
};

} // namespace vyr
