#include "ui/mainwindow/VyrPopupMenus.h"

#include "base/VyrCommands.h"
#include "ui/mainwindow/VyrMain.h"

namespace vyr
{

namespace
{
juce::Component::SafePointer<juce::Component> focusOfOpenMenu;
} // namespace

juce::Component* VyrPopupMenus::getFocusOfOpenMenu() noexcept
{
    return focusOfOpenMenu.getComponent();
}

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

    // The chosen command is posted as the menu ends, next to this callback; the focus is forgotten only after it has
    // run, two turns of the message loop later.
    focusOfOpenMenu = juce::Component::getCurrentlyFocusedComponent();
    createPresetMenu (VyrMain::getInstance()->getCommandManager(), withRename, withDescription)
        .showMenuAsync (options,
                        [] (int) {
                            juce::MessageManager::callAsync (
                                [] { juce::MessageManager::callAsync ([] { focusOfOpenMenu = nullptr; }); });
                        });
}

} // namespace vyr
