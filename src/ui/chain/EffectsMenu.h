#pragma once

#include "ui/params/ImpulsesMenu.h"

namespace vyr
{

/** Adds the personal lists, the catalogue and, if there is a library, the impulses. The current type is ticked.

    Every id but manageImpulsesMenuId is one for VyrEffectFactory::createEffectInfo(). Message thread.
*/
void fillEffectsMenu (juce::PopupMenu&, const VyrEffectFactory&, const VyrImpulseManager*,
                      std::optional<EffectTypeId> currentType = {});

} // namespace vyr
