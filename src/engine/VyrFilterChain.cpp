#include "engine/VyrFilterChain.h"

#include "engine/KnobBindings.h"

namespace vyr
{

VyrFilterChain::VyrFilterChain() = default;
VyrFilterChain::VyrFilterChain (VyrFilterChain&&) noexcept = default;
VyrFilterChain& VyrFilterChain::operator= (VyrFilterChain&&) noexcept = default;
VyrFilterChain::~VyrFilterChain() = default;

void VyrFilterChain::setKnobBindings (std::unique_ptr<KnobBindings> bindings)
{
    knobBindings = std::move (bindings);
}

void VyrFilterChain::addFilter (std::shared_ptr<VyrFilter> filter)
{
    if (filter != nullptr)
        filters.push_back (std::move (filter));
}

void VyrFilterChain::prepare (double sampleRate, int blockSize)
{
    for (const auto& filter : filters)
        filter->prepare (sampleRate, blockSize);
}

void VyrFilterChain::process (const ChainBlock& block)
{
    if (filters.empty())
        block.passThrough();

    for (size_t i = 0; i < filters.size(); ++i)
        filters[i]->process (i == 0 ? block : block.inPlace());
}

FilterList VyrFilterChain::collectFilters() const
{
    FilterList all;

    for (const auto& filter : filters)
    {
        all.push_back (filter);
        std::ranges::move (filter->collectFilters(), std::back_inserter (all));
    }

    return all;
}

bool VyrFilterChain::isStructureDifferent (const EffectList& effects) const
{
    return ! std::ranges::equal (filters, effects,
                                 [] (const auto& filter, const auto& effect)
                                 { return ! filter->isStructureDifferent (*effect); });
}

} // namespace vyr
