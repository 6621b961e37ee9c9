#include "ui/mainwindow/VyrPopupMenus.h"

#include "base/VyrCommands.h"
#include "ui/mainwindow/VyrMain.h"

namespace vyr
{

juce::PopupMenu VyrPopupMenus::createPresetMenu (juce::ApplicationCommandManager& commandManager, bool withRename,
                                                 bool withDescription)
{
    juce::PopupMenu menu;

    if (withRename)
        menu.addCommandItem (&commandManager, commands::renamePreset);

    if (withDescription)
        menu.addCommandItem (&commandManager, commands::editPresetDescription);

    if (withRename || withDescription)
        menu.addSeparator();

    constexpr juce::CommandID separator = 0;

    for (juce::CommandID id : { commands::importPreset, commands::exportPreset, separator, commands::cutPreset,
                                commands::copyPreset, commands::pastePreset, separator, commands::clearPreset })
    {
        if (id == separator)
            menu.addSeparator();
        else
            menu.addCommandItem (&commandManager, id);
    }

    return menu;
}

void VyrPopupMenus::showPresetMenu (juce::Component* target, bool withRename, bool withDescription)
{
    juce::PopupMenu::dismissAllActiveMenus();

    auto options = juce::PopupMenu::Options();

    if (target != nullptr)
        options = options.withTargetComponent (target);

    createPresetMenu (VyrMain::getInstance()->getCommandManager(), withRename, withDescription)
        .showMenuAsync (options, [] (int) {});
}

} // namespace vyr
