#include "engine/CreateFilter.h"

namespace vyr
{

std::shared_ptr<VyrFilter> createFilter (const VyrEffectInfo& effect, const FilterContext& context)
{
    auto filter = std::make_shared<VyrFilter> (effect.getTypeId(), context.sampleRate);
    filter->setOn (effect.isOn(), false);

    for (const auto& param : effect.getParams())
        filter->applyParam (*param, context.tempo);

    filter->setBranchCount (effect.getSplitCount());
    const auto branches = filter->getBranches();

    for (size_t i = 0; i < branches.size(); ++i)
        for (const auto& nested : effect.getBranches()[i])
            branches[i].addFilter (createFilter (*nested, context));

    return filter;
}

} // namespace vyr
