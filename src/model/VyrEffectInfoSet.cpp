#include "model/VyrEffectInfoSet.h"

namespace vyr
{
namespace
{

void appendFlattened (const EffectList& effects, EffectList& result)
{
    for (const auto& effect : effects)
    {
        result.push_back (effect);

        for (const auto& branch : effect->getBranches())
            appendFlattened (branch, result);
    }
}

} // namespace

EffectList VyrEffectInfoSet::getItems (bool flatten) const
{
    if (! flatten)
        return items;

    EffectList result;
    appendFlattened (items, result);
    return result;
}

void VyrEffectInfoSet::assign (const VyrEffectInfoSet& other)
{
    *this = { cloneEffects (other.items), other.realValues, other.integerValues };
}

bool VyrEffectInfoSet::isEqual (const VyrEffectInfoSet& other) const
{
    const auto inHundredths = [] (float value) { return std::nearbyint (value * 100.0); };

    ChangeFlags changes = 0;
    compareEffects (items, other.items, changes);

    return changes == 0 && integerValues == other.integerValues
           && std::ranges::equal (realValues, other.realValues, {}, inHundredths, inHundredths);
}

} // namespace vyr
