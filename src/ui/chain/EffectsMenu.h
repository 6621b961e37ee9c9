#pragma once

#include "model/VyrEffectFactory.h"
#include "model/VyrImpulseManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vyr
{

constexpr int manageImpulsesMenuId = 257;

/** Adds the personal lists, the catalogue and, if there is a library, the impulses. The current type is ticked.

    Every id but manageImpulsesMenuId is one for VyrEffectFactory::createEffectInfo(). Message thread.
*/
void fillEffectsMenu (juce::PopupMenu&, const VyrEffectFactory&, const VyrImpulseManager*,
                      std::optional<EffectTypeId> currentType = {});

} // namespace vyr
