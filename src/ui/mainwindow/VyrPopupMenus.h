#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vyr
{

/** The menus that the editor's panels share. Their items are application commands, so texts, keys and enabled states
    come from the command table, and a choice goes to the main window. Message thread.
*/
struct VyrPopupMenus
{
    /** Closes any open menu first, and returns at once. Without a target the menu opens at the mouse. */
    static void showPresetMenu (juce::Component* target, bool withRename, bool withDescription);

    static juce::PopupMenu createPresetMenu (juce::ApplicationCommandManager&, bool withRename, bool withDescription);
};

} // namespace vyr
