#include "base/AppServices.h"
#include "ui/chain/EffectsMenu.h"
#include "ui/chain/VyrChainEditor.h"

namespace vyr
{

namespace
{
/** These lie between the ids that fillEffectsMenu() gives to impulses and to effects. */
enum MenuId
{
    copyId = 259,
    cutId,
    pasteId,
    switchId,
    resetId,
    removeId,
    propertiesId
};
} // namespace

void VyrChainEditor::showAddElementMenu (cmn::ChainBranchComp& branch, juce::Component* anchor)
{
    if (! branch.getSegment().isRoot())
    {
        cmn::dismissModalComponents (this);
        branch.getSegment().selectOnClick();
    }

    if (const auto* host = findHost(); host == nullptr || ! host->isEditorPageShown())
        return;

    juce::PopupMenu menu;

    if (clipboardEffect != nullptr)
    {
        menu.addItem (pasteId, TRANS ("Paste") + " '" + clipboardEffect->getName() + "'");
        menu.addSeparator();
    }

    fillEffectsMenu (menu, getEffectFactory(), &device.getImpulseManager());

    // A branch does not outlive its editor.
    menu.showMenuAsync (getMenuOptions (anchor),
                        [this, target = SafePointer<cmn::ChainBranchComp> (&branch)] (int result)
                        {
                            if (auto* alive = target.getComponent(); alive != nullptr && result > 0)
                                handleAddMenuResult (result, *alive);
                        });
}

void VyrChainEditor::handleAddMenuResult (int result, cmn::ChainBranchComp& branch)
{
    if (result == manageImpulsesMenuId)
    {
        cmn::postCommandAsync (commands::impulsesManager);
    }
    else if (const auto item =
                 result == pasteId ? createItem (clipboardEffect->clone(), false) : createChainItem (result, false);
             item != nullptr && hasRoomFor (*item))
    {
        branch.insertExistingItem (item);
        itemMoved (*item, {}, item->getPlace());
    }
}

//==============================================================================
void VyrChainEditor::showItemMenu (cmn::ChainItemPtr item, juce::Component* anchor)
{
    if (item == nullptr)
        item = getSelectedItem();

    const auto* comp = item != nullptr ? VyrEffectComp::from (*item) : nullptr;

    if (comp == nullptr || item->isRoot())
        return;

    if (item->isOnPalette())
        return showProperties (*comp);

    if (! isEditable())
        return;

    // The chain may have been rebuilt, or have gone with its editor, by the time of the answer.
    createItemMenu (*comp).showMenuAsync (getMenuOptions (anchor),
                                          [this, target = std::weak_ptr (item)] (int result)
                                          {
                                              if (const auto alive = target.lock(); alive != nullptr && result > 0)
                                                  handleItemMenuResult (result, *VyrEffectComp::from (*alive));
                                          });
}

juce::PopupMenu VyrChainEditor::createItemMenu (const VyrEffectComp& comp) const
{
    const auto& effect = *comp.getEffect();
    const auto isBlank = effect.getTypeId() == EffectTypeId::none;
    juce::PopupMenu menu;

    menu.addSectionHeader (effect.getName());
    menu.addSeparator();

    if (! isBlank)
    {
        menu.addItem (copyId, TRANS ("Copy"));
        menu.addItem (cutId, TRANS ("Cut"));
        menu.addSeparator();
    }

    if (effect.isSwitchable())
        menu.addItem (switchId, comp.getSwitchText());

    menu.addItem (resetId, TRANS ("Reset params"));

    if (effect.getGroup() != nullptr)
    {
        juce::PopupMenu replacements;
        fillEffectsMenu (replacements, getEffectFactory(), &device.getImpulseManager(), effect.getTypeId());

        if (hasChoices (replacements))
            menu.addSubMenu (TRANS ("Replace"), replacements);
    }

    if (! isBlank)
    {
        menu.addItem (removeId, TRANS ("Remove"));
        menu.addSeparator();
        menu.addItem (propertiesId, TRANS ("Properties"));
    }

    return menu;
}

bool VyrChainEditor::hasChoices (const juce::PopupMenu& menu)
{
    for (juce::PopupMenu::MenuItemIterator items (menu); items.next();)
        if (! items.getItem().isSeparator)
            return true;

    return false;
}

void VyrChainEditor::handleItemMenuResult (int result, VyrEffectComp& comp)
{
    auto& item = comp.getItem();

    // A record without a type is the chain's placeholder: it is only looked at.
    if (result != manageImpulsesMenuId && comp.getEffect()->getTypeId() == EffectTypeId::none)
        return;

    if (result == copyId || result == cutId)
        clipboardEffect = comp.copyEffect();

    switch (result)
    {
        case copyId:
            break;
        case cutId:
        case removeId:
            deleteItem (item);
            break;
        case switchId:
            askHost (item, &VyrChainHost::toggleEffectState);
            break;
        case resetId:
            askHost (item, &VyrChainHost::resetEffectParameters);
            break;
        case propertiesId:
            showProperties (comp);
            break;
        case manageImpulsesMenuId:
            cmn::postCommandAsync (commands::impulsesManager);
            break;
        default:
            replaceItem (item, result);
            break;
    }
}

void VyrChainEditor::deleteItem (cmn::ChainItemComp& item)
{
    const auto from = item.getPlace();
    removeItem (item);
    itemMoved (item, from, {});
}

void VyrChainEditor::replaceItem (cmn::ChainItemComp& item, cmn::ChainTypeCode type)
{
    auto* branch = item.getBranch();

    if (branch == nullptr || type == item.getTypeCode())
        return;

    if (const auto replacement = branch->insertItem (type, branch->indexOfItem (item)))
    {
        branch->removeItem (item);

        if (item.isSelected())
            selectItemById (replacement->getItemId(), juce::dontSendNotification);

        revalidateSelection();
        renumberEffects();
        relayoutChain();
        notifyChainChanged();
    }
}

void VyrChainEditor::showProperties (const VyrEffectComp& comp) const
{
    const auto area = comp.getItem().getScreenBounds();
    const auto inSight = comp.getItem().isOnPalette() || area.intersects (getViewport()->getScreenBounds());

    if (auto* host = findHost())
        host->showEffectProperties (*comp.getEffect(), inSight ? area : juce::Rectangle<int>());
}

} // namespace vyr
