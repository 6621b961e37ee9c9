#pragma once

#include "base/VyrCommands.h"
#include "model/VyrEffectFactory.h"
#include "model/VyrImpulseManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vyr
{

/** Whoever shows the menu answers this id by posting the command. */
constexpr int manageImpulsesMenuId = 257;

/** Adds the library's impulses, each with its slot + 1 as its id, and the item for the impulse manager. */
inline void fillImpulsesMenu (juce::PopupMenu& menu, const VyrImpulseManager& library)
{
    for (int slot = 0; slot < ImpulseSource::numSlots; ++slot)
        if (! library.isSlotEmpty (slot))
            menu.addItem (slot + 1, library.getImpulseName (slot));

    menu.addSeparator();
    menu.addItem (manageImpulsesMenuId, getManageImpulsesText() + "...");
}

} // namespace vyr
