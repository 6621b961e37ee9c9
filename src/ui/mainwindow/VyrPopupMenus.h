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

    /** The component that had the keyboard focus when the preset menu opened, until a command chosen from it has
        run; null otherwise. The window manager gives the focus to the open menu, and it may come back elsewhere, so
        the naming commands act where it was. */
    static juce::Component* getFocusOfOpenMenu() noexcept;
};

} // namespace vyr
