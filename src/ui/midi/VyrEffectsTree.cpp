#include "ui/midi/VyrEffectsTree.h"

#include "ui/editor/VyrEditorManager.h"
#include "ui/midi/ControllerTexts.h"
#include "widgets/look/BaseLookAndFeel.h"
#include "widgets/look/DrawUtils.h"

namespace vyr
{
namespace
{
constexpr int indentPixels = 12;
constexpr float rowUnits = 1.7f, paramRowScale = 1.25f;

EffectList getFlatEffects (const VyrPresetData* preset)
{
    return preset != nullptr ? preset->getEffects().getItems (true) : EffectList {};
}
} // namespace

juce::String makeTreeItemName (int a, int b)
{
    return juce::String (a) + "-" + juce::String (b);
}

juce::TreeViewItem* findTreeItemByName (juce::TreeViewItem* item, const juce::String& name)
{
    if (item == nullptr)
        return nullptr;

    if (item->getUniqueName() == name)
        return item;

    const auto wasOpen = item->getOpenness();
    item->setOpen (true);

    for (int i = 0; i < item->getNumSubItems(); ++i)
        if (auto* found = findTreeItemByName (item->getSubItem (i), name))
            return found;

    item->setOpenness (wasOpen);
    return nullptr;
}

std::pair<juce::String, juce::String> splitTwoLineText (const juce::String& text)
{
    juce::StringArray lines;
    lines.addTokens (text, "\r\n", {});
    lines.removeEmptyStrings();
    return { lines[0], lines[1] };
}

//==============================================================================
VyrEffectsTree::VyrEffectsTree (VyrEditorManager* ownerView, std::shared_ptr<VyrPresetData> copy, int effect, int param,
                                std::vector<AssignmentList> shownColumns)
    : owner (ownerView),
      preset (std::move (copy)),
      effectIndex (effect),
      paramIndex (param),
      columns (std::move (shownColumns))
{
    rebuildControllerTexts();

    setMultiSelectEnabled (false);
    setRootItemVisible (false);
    setDefaultOpenness (true);
    rootItem = std::make_unique<TopLevelItem> (*this);
    setRootItem (rootItem.get());
    setIndentSize (indentPixels);
    rootItem->rebuild();

    if (auto* item = findTreeItemByName (rootItem.get(), makeTreeItemName (effectIndex, paramIndex)))
    {
        item->setSelected (true, true, juce::dontSendNotification);

        if (paramIndex == effectRow)
            item->setOpen (true);
    }

    setOpaque (true);
}

VyrEffectsTree::~VyrEffectsTree()
{
    setRootItem (nullptr);
}

int VyrEffectsTree::getNumKeys (AssignmentList list) noexcept
{
    return list == AssignmentList::controller ? 8 : 16;
}

juce::String VyrEffectsTree::getKeyName (AssignmentList list, int key)
{
    return (list == AssignmentList::controller ? "Control " : "Param ") + juce::String (key + 1);
}

juce::String VyrEffectsTree::getTargetText (AssignmentList list, int key) const
{
    const auto texts = controllerTexts.find (list);

    if (texts == controllerTexts.end())
        return {};

    const auto text = texts->second.find (key);
    return text != texts->second.end() ? text->second : juce::String();
}

void VyrEffectsTree::rebuildControllerTexts()
{
    controllerTexts.clear();

    for (const auto list : columns)
    {
        auto& texts = controllerTexts[list];

        for (const auto& effect : getFlatEffects (preset.get()))
        {
            const auto entries = effect->getAssignments (list).getAll();
            const auto firstFor = [&entries] (int slot)
            { return std::ranges::find (entries, slot, &ControllerAssignment::slot); };

            if (const auto onOff = firstFor (ControllerAssignment::onOffSlot);
                onOff != entries.end() && onOff->key >= 0)
                texts[onOff->key] = effect->getName() + " / On/Off";

            for (int j = 0; j < effect->getNumParams(); ++j)
                if (const auto entry = firstFor (j + 1); entry != entries.end() && entry->key >= 0)
                    if (const auto param = effect->getParam (j))
                        texts[entry->key] = effect->getName() + " / " + param->getName();
        }
    }
}

bool VyrEffectsTree::assignControlToParameter (VyrEffectInfo& effect, int param, int newKey, AssignmentList list,
                                               double minimum, double maximum)
{
    const auto numKeys = getNumKeys (list);
    const auto oldKey = effect.getAssignment (list, param).key;

    if (oldKey >= 0 && oldKey < numKeys)
        effect.removeAssignmentsForKey (list, oldKey);

    if (newKey >= 0 && newKey < numKeys)
    {
        for (const auto& other : getFlatEffects (preset.get()))
            other->removeAssignmentsForKey (list, newKey);

        effect.setAssignment (list, param, newKey, minimum, maximum);
    }

    rebuildControllerTexts();
    refreshAssignComponents();
    return true;
}

void VyrEffectsTree::clearAssignments (bool controllers)
{
    if (preset != nullptr)
    {
        if (controllers)
            preset->clearControllerAssignments();
        else
            preset->clearAssignmentsA();
    }

    rebuildControllerTexts();
    refreshAssignComponents();
}

void VyrEffectsTree::refreshAssignComponents()
{
    const std::function<void (juce::TreeViewItem&)> refresh = [&refresh] (juce::TreeViewItem& item)
    {
        if (auto* row = dynamic_cast<ParamTreeItem*> (&item))
            if (auto* component = row->getAssignComponent())
                component->updateSelectors();

        for (int i = 0; i < item.getNumSubItems(); ++i)
            refresh (*item.getSubItem (i));
    };

    refresh (*rootItem);
}

void VyrEffectsTree::selectEffectInChain (int index)
{
    if (owner != nullptr)
        owner->selectChainItem (index);

    if (preset != nullptr)
        preset->setSelection (index);
}

void VyrEffectsTree::scrollToShowSelection()
{
    auto* selected = getSelectedItem (0);

    if (getNumRowsInTree() == 0 || selected == nullptr)
        return;

    scrollToKeepItemVisible (getItemOnRow (getNumRowsInTree() - 1));
    auto* effectItem = dynamic_cast<EffectTreeItem*> (selected) != nullptr  ? selected
                       : dynamic_cast<ParamTreeItem*> (selected) != nullptr ? selected->getParentItem()
                                                                            : nullptr;

    if (effectItem != nullptr && effectItem->getNumSubItems() > 0)
    {
        scrollToKeepItemVisible (effectItem);
        scrollToKeepItemVisible (effectItem->getSubItem (effectItem->getNumSubItems() - 1));
        scrollToKeepItemVisible (effectItem);
    }

    scrollToKeepItemVisible (selected);
}

void VyrEffectsTree::paint (juce::Graphics& g)
{
    g.fillAll (findColour (juce::ListBox::backgroundColourId));
}

//==============================================================================
void VyrEffectsTree::TopLevelItem::rebuild()
{
    const auto saved = getNumSubItems() > 0 ? tree.getOpennessState (true) : nullptr;
    clearSubItems();

    std::shared_ptr<VyrEffectFactory> factory;

    if (tree.owner != nullptr)
        factory = tree.owner->getDeviceManager().getEffectFactory();

    const auto effects = getFlatEffects (tree.preset.get());

    for (size_t i = 0; i < effects.size(); ++i)
    {
        auto picture = factory != nullptr ? factory->getEffectImage (effects[i]->getTypeId()) : juce::Image();
        addSubItem (new EffectTreeItem (tree, effects[i], std::move (picture), (int) i));
    }

    if (saved != nullptr)
        tree.restoreOpennessState (*saved, true);
}

//==============================================================================
VyrEffectsTree::EffectTreeItem::EffectTreeItem (VyrEffectsTree& owner, std::shared_ptr<VyrEffectInfo> record,
                                                juce::Image image, int index)
    : tree (owner),
      effect (std::move (record)),
      picture (std::move (image)),
      effectIndex (index)
{
}

int VyrEffectsTree::EffectTreeItem::getItemHeight() const
{
    return cmn::textHeightUnits (rowUnits);
}

void VyrEffectsTree::EffectTreeItem::itemOpennessChanged (bool isNowOpen)
{
    if (isNowOpen && getNumSubItems() == 0)
    {
        if (effect->isSwitchable())
            addSubItem (new ParamTreeItem (tree, effect, effectIndex, onOffRow));

        for (int j = 0; j < effect->getNumParams(); ++j)
            if (const auto param = effect->getParam (j);
                param != nullptr && ! param->isInvisible() && param->isAssignable() && param->getData() == nullptr)
                addSubItem (new ParamTreeItem (tree, effect, effectIndex, j));
    }
    else if (! isNowOpen)
    {
        clearSubItems();
    }

    tree.resized();
}

void VyrEffectsTree::EffectTreeItem::itemSelectionChanged (bool isNowSelected)
{
    if (isNowSelected)
        tree.selectEffectInChain (effectIndex);
}

void VyrEffectsTree::EffectTreeItem::paintItem (juce::Graphics& g, int width, int height)
{
    const auto& look = cmn::currentLookAndFeel();
    auto x = juce::jmin (width, look.charWidth / 2);

    if (picture.isValid())
    {
        const auto side = juce::jmin (width - x, height);
        juce::Rectangle<int> firstFrame (0, 0, picture.getWidth() / 2, picture.getHeight());
        g.setColour (juce::Colours::black);
        cmn::DrawUtils::drawImageFitted (g, picture, juce::Rectangle<int> (x, 0, side, height).toFloat(), firstFrame);
        x += side + juce::jmin (width - x - side, height / 3);
    }

    g.setFont (look.boldFont);
    g.setColour (look.textColour);
    g.drawText (effect->getName(), x, 0, juce::jmax (0, width - x), height, juce::Justification::centredLeft, true);
}

//==============================================================================
VyrEffectsTree::ParamTreeItem::ParamTreeItem (VyrEffectsTree& owner, std::shared_ptr<VyrEffectInfo> record, int effect,
                                              int param)
    : tree (owner),
      effect (std::move (record)),
      effectIndex (effect),
      paramIndex (param)
{
}

int VyrEffectsTree::ParamTreeItem::getItemHeight() const
{
    return juce::roundToInt ((float) cmn::textHeightUnits (rowUnits) * paramRowScale);
}

std::unique_ptr<juce::Component> VyrEffectsTree::ParamTreeItem::createItemComponent()
{
    auto component = std::make_unique<AssignComponent> (tree, *this, effect, paramIndex);
    row = component.get();
    return component;
}

void VyrEffectsTree::ParamTreeItem::itemSelectionChanged (bool isNowSelected)
{
    if (isNowSelected)
        tree.selectEffectInChain (effectIndex);
}

} // namespace vyr
