#include "ui/chain/BranchButtons.h"
#include "ui/chain/ChainEditor.h"
#include "ui/chain/ChainItemPaletteComp.h"
#include "ui/chain/ChainItemSpacer.h"
#include "ui/chain/ItemsPaletteDialog.h"
#include "widgets/dialogs/CallOutDialog.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace cmn
{

namespace
{
int getNumWays (ChainTypeCode splitter)
{
    return 2 + (int) (ChainType::twoWaySplitter - splitter);
}

juce::String getSplitterName (ChainTypeCode splitter)
{
    return juce::String (getNumWays (splitter)) + "-way splitter";
}

ChainItemPtr makeGenericItem (ChainEditor& editor, ChainTypeCode type, ChainItemId id)
{
    const juce::String number (id);

    switch (type)
    {
        case ChainType::root:
            return std::make_shared<ChainSegment> (editor, type, id, "root item: " + number, 1);
        case ChainType::separatorBar:
            return std::make_shared<ChainItemSpacer> (editor, type, id, 0.1f, true);
        case ChainType::fixedSpacer:
            return std::make_shared<ChainItemSpacer> (editor, type, id, 0.5f, false);
        case ChainType::flexibleSpacer:
            return std::make_shared<ChainItemSpacer> (editor, type, id, 0.0f, false);
        case ChainType::twoWaySplitter:
        case ChainType::threeWaySplitter:
        case ChainType::fourWaySplitter:
            return std::make_shared<ChainSegment> (editor, type, id, getSplitterName (type) + ": " + number,
                                                   getNumWays (type));
        default:
            return std::make_shared<ChainItemComp> (editor, type, id, "Item " + number);
    }
}

constexpr std::array genericTypes { ChainType::plainItem, ChainType::twoWaySplitter, ChainType::threeWaySplitter,
                                    ChainType::fourWaySplitter };
} // namespace

ChainItemPtr ChainEditor::createChainItem (ChainTypeCode type, bool forDrop)
{
    return prepareItem (makeGenericItem (*this, type, type == ChainType::root ? rootItemId : ++lastItemId), forDrop);
}

std::vector<ChainTypeCode> ChainEditor::getPaletteItemTypes() const
{
    return { genericTypes.begin(), genericTypes.end() };
}

void ChainEditor::resetChain()
{
    getRootBranch().addDefaultItems();
    setZoom (1.0f);
}

//==============================================================================
int ChainEditor::getItemUnit()
{
    return juce::roundToInt (textHeightUnits (1.7f) + currentLookAndFeel().textHeight / 30.0);
}

ChainExtent ChainEditor::getItemSize (bool vertical) const
{
    const auto width = 3 * getItemUnit(), height = 2 * getItemUnit();
    return vertical ? ChainExtent { height, width } : ChainExtent { width, height };
}

int ChainEditor::getItemCornerSize() const
{
    const auto [along, across] = getItemSize (verticalLayout);
    return std::max (juce::roundToInt (2.0f * getSelectionThickness() + 0.5f),
                     juce::roundToInt (0.08 * std::min (along, across)));
}

int ChainEditor::getBranchButtonSize() const
{
    return juce::roundToInt (textHeightUnits (1.7f) * 0.75);
}

juce::Colour ChainEditor::getBackgroundColour() const
{
    return currentLookAndFeel().controlBackgroundColour;
}

juce::Colour ChainEditor::getConnectorColour (bool highlighted) const
{
    const auto& look = currentLookAndFeel();
    return highlighted ? look.textColour : look.outlineColour.brighter (0.4f);
}

float ChainEditor::getConnectorThickness (bool highlighted) const
{
    return highlighted ? 2.0f : 1.0f;
}

juce::Colour ChainEditor::getSelectionColour() const
{
    return currentLookAndFeel().accentColour;
}

float ChainEditor::getSelectionThickness() const
{
    constexpr float leastOnScreen = 2.0f;
    return leastOnScreen / std::min (getZoom(), 1.0f);
}

//==============================================================================
std::unique_ptr<juce::Button> ChainEditor::createBranchAddButton()
{
    return std::make_unique<BranchAddItemButton> (*this);
}

std::unique_ptr<juce::Button> ChainEditor::createBranchOptionsButton()
{
    return std::make_unique<BranchOptionsButton> (*this);
}

juce::PopupMenu::Options ChainEditor::getMenuOptions (const juce::Component* anchor)
{
    return juce::PopupMenu::Options().withTargetScreenArea (
        anchor != nullptr ? anchor->getScreenBounds() : juce::Rectangle (1, 1) + juce::Desktop::getMousePosition());
}

void ChainEditor::showAddElementMenu (ChainBranchComp& branch, juce::Component* anchor)
{
    juce::PopupMenu menu;

    for (int id = 0; const auto type : genericTypes)
        menu.addItem (++id, type == ChainType::plainItem ? "Chain item" : getSplitterName (type));

    menu.showMenuAsync (getMenuOptions (anchor),
                        [target = SafePointer<ChainBranchComp> (&branch)] (int id)
                        {
                            if (id > 0 && target != nullptr)
                                target.getComponent()->insertItem (genericTypes[(size_t) id - 1]);
                        });
}

std::unique_ptr<juce::Component> ChainEditor::createItemsPalette()
{
    return std::make_unique<ChainItemPaletteComp> (*this);
}

void ChainEditor::showItemsPalette (const juce::String& title, bool pointAtEditor)
{
    closeModalDialogs (paletteDialog, 0);
    auto palette = createItemsPalette();

    if (palette == nullptr || palette->getBounds().isEmpty())
        return;

    auto dialog = std::make_unique<ItemsPaletteDialog> (*this, std::move (palette));
    paletteDialog = dialog.get();
    CallOutDialog::launch (title, std::move (dialog), pointAtEditor ? getScreenBounds() : juce::Rectangle<int>());
}

} // namespace cmn
