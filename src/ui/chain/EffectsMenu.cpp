#include "ui/chain/EffectsMenu.h"

namespace vyr
{

namespace
{
bool isPersonalList (int groupId)
{
    return groupId == VyrEffectFactory::favouritesGroupId || groupId == VyrEffectFactory::recentlyUsedGroupId;
}

void addGroup (juce::PopupMenu& menu, const VyrEffectFactory& factory, int groupId, std::optional<EffectTypeId> current)
{
    juce::PopupMenu items;
    auto holdsCurrent = false;

    for (const auto typeId : factory.getGroupItems (groupId))
    {
        const auto entry = factory.getEffectInfo (typeId);

        if (entry == nullptr || typeId == EffectTypeId::none || typeId == EffectTypeId::splitter2)
            continue;

        const auto prefix = isPersonalList (groupId) && entry->getGroup() != nullptr ? entry->getGroup()->getShortName()
                                                                                     : juce::String();
        items.addItem ((int) typeId, (prefix.isEmpty() ? prefix : prefix + " :  ") + entry->getName(), true,
                       typeId == current);
        holdsCurrent |= typeId == current;
    }

    if (items.getNumItems() > 0)
        menu.addSubMenu (factory.getGroupName (groupId), items, true, nullptr,
                         holdsCurrent && ! isPersonalList (groupId));
}
} // namespace

void fillEffectsMenu (juce::PopupMenu& menu, const VyrEffectFactory& factory, const VyrImpulseManager* impulses,
                      std::optional<EffectTypeId> currentType)
{
    // JUCE leaves out a separator at the top of a menu, or after another.
    addGroup (menu, factory, VyrEffectFactory::favouritesGroupId, currentType);
    addGroup (menu, factory, VyrEffectFactory::recentlyUsedGroupId, currentType);
    menu.addSeparator();

    if (const auto splitter = factory.getEffectInfo (EffectTypeId::splitter2))
        menu.addItem ((int) EffectTypeId::splitter2, splitter->getName(), true, currentType == EffectTypeId::splitter2);

    menu.addSeparator();

    for (const auto groupId : factory.getGroupIds())
        if (groupId != 0 && ! isPersonalList (groupId))
            addGroup (menu, factory, groupId, currentType);

    if (impulses != nullptr)
    {
        juce::PopupMenu items;
        fillImpulsesMenu (items, *impulses);
        menu.addSeparator();
        menu.addSubMenu (TRANS ("Impulses"), items);
    }
}

} // namespace vyr
