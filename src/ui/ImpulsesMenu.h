#pragma once

#include "model/VyrEffectFactory.h"
#include "model/VyrImpulseManager.h"
#include "ui/mainwindow/VyrCommands.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vyr
{

/** Whoever shows the menu answers this id by posting the command. */
constexpr int manageImpulsesMenuId = 257;
constexpr juce::CommandID showImpulsesManagerCommand = commands::impulsesManager;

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
