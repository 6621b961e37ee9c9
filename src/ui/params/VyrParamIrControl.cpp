#include "ui/params/VyrParamIrControl.h"

#include "base/AppServices.h"
#include "ui/params/ImpulsesMenu.h"
#include "ui/params/VyrParamEditorMemBlock.h"

namespace vyr
{

VyrParamIrControl::VyrParamIrControl (VyrParamEditorMemBlock& owner) : VyrParamEnumControl (owner), editor (owner)
{
    onChange = [this] { handleSelection(); };
}

void VyrParamIrControl::showLoadedName()
{
    setText (editor.getValueText(), juce::dontSendNotification);
}

const VyrImpulseManager* VyrParamIrControl::getLibrary() const
{
    return editor.getHost() != nullptr ? editor.getHost()->getImpulseLibrary() : nullptr;
}

VyrParamIrControl::UsedSlots VyrParamIrControl::findUsedSlots() const
{
    const auto* library = getLibrary();
    UsedSlots used;

    for (int slot = 0; library != nullptr && slot < ImpulseSource::numSlots; ++slot)
    {
        if (library->isSlotEmpty (slot))
            continue;

        // The name comes first, since fetching an impulse reads its file. Every copy of the loaded one counts.
        if (library->getImpulseName (slot).trim() == editor.getValueText())
            if (const auto impulse = library->getImpulse (slot);
                impulse != nullptr && impulse->getHash() == editor.getIntValue())
            {
                if (used.loadedIndex < 0)
                    used.loadedIndex = (int) used.slots.size();

                used.loadedSlots.push_back (slot);
            }

        used.slots.push_back (slot);
    }

    return used;
}

std::optional<int> VyrParamIrControl::findNeighbourSlot (int distance) const
{
    const auto used = findUsedSlots();
    const auto& slots = used.slots;

    // A damaged slot, or a second copy of the loaded impulse, would hold the arrows up for good.
    for (auto index = used.loadedIndex + distance; index >= 0 && index < std::ssize (slots); index += distance)
        if (const auto impulse = getLibrary()->getImpulse (slots[(size_t) index]);
            impulse != nullptr && impulse->getHash() != editor.getIntValue())
            return slots[(size_t) index];

    return std::nullopt;
}

bool VyrParamIrControl::canSelectNextImpulse() const
{
    return findNeighbourSlot (1).has_value();
}

bool VyrParamIrControl::canSelectPreviousImpulse() const
{
    return findNeighbourSlot (-1).has_value();
}

void VyrParamIrControl::moveSelection (int distance)
{
    if (const auto slot = findNeighbourSlot (distance))
    {
        rebuildImpulseList();
        setSelectedId (*slot + 1);
    }
}

void VyrParamIrControl::rebuildImpulseList()
{
    // The name goes in while the list is empty, or the box would select an item that merely shares it.
    clear (juce::dontSendNotification);
    showLoadedName();
    loadedSlots.clear();

    const auto* library = getLibrary();

    if (library == nullptr)
        return;

    fillImpulsesMenu (*getRootMenu(), *library);

    if (auto used = findUsedSlots(); used.loadedIndex >= 0)
    {
        setSelectedId (used.slots[(size_t) used.loadedIndex] + 1, juce::dontSendNotification);
        loadedSlots = std::move (used.loadedSlots);
    }
}

bool VyrParamIrControl::isItemTicked (int itemId) const
{
    return std::ranges::find (loadedSlots, itemId - 1) != loadedSlots.end();
}

void VyrParamIrControl::showPopup()
{
    rebuildImpulseList();
    setHighlighted (false);

    // The box's own list would tick the selected item only, and a library may hold the loaded impulse twice.
    auto* label = dynamic_cast<juce::Label*> (getChildComponent (0));
    juce::Label sized;
    sized.setSize (getWidth(), getHeight());
    showItemsMenuWith (getLookAndFeel().getOptionsForComboBoxPopupMenu (*this, label != nullptr ? *label : sized));
}

void VyrParamIrControl::showImpulseMenuFor (juce::Component& target)
{
    rebuildImpulseList();
    showItemsMenu (target);
}

void VyrParamIrControl::handleSelection()
{
    const auto id = getSelectedId();
    const auto* library = getLibrary();
    showLoadedName();

    if (id == manageImpulsesMenuId)
        cmn::postCommandAsync (commands::impulsesManager);
    else if (id > 0 && library != nullptr && ! library->isSlotEmpty (id - 1))
        editor.setDataBlock (library->getImpulse (id - 1));
}

} // namespace vyr
