#include "ui/chain/VyrChainEditor.h"

#include "base/AppServices.h"
#include "res/Icons.h"
#include "ui/chain/VyrChainItemComp.h"
#include "ui/chain/VyrChainSegmentComp.h"
#include "widgets/look/BaseLookAndFeel.h"
#include "widgets/look/SvgIcons.h"

namespace vyr
{

namespace
{
bool readBypassSwitchesSetting()
{
    return cmn::AppServices::get().getSettings().getBoolValue (VyrChainEditor::bypassSwitchesKey);
}

/** An instrument is a source: there is at most one, at the very start of the chain. */
bool isInstrument (const cmn::ChainItemComp& item)
{
    const auto* comp = VyrEffectComp::from (item);
    return comp != nullptr && comp->getEffect()->isInstrument();
}

/** The records the effect takes in a preset: its own and those of its branches. */
int countRecords (const VyrEffectInfo& effect)
{
    int count = 1;

    for (const auto& branch : effect.getBranches())
        for (const auto& nested : branch)
            count += countRecords (*nested);

    return count;
}
} // namespace

VyrChainEditor::VyrChainEditor (VyrDevice& deviceToEdit, bool isReadOnly)
    : ChainEditor ("_EffectItem_"),
      device (deviceToEdit),
      readOnly (isReadOnly),
      showBranchBypassSwitches (readBypassSwitchesSetting())
{
    if (const auto pictureId = getSeasonalPictureId (juce::Time::getCurrentTime()))
        seasonalPicture = cmn::createSvgIcon (*pictureId);

    margins = { 0, 4, 0, 4 };
    updateItemMetrics();
    cmn::AppServices::get().getSettings().addChangeListener (this);
}

VyrChainEditor::~VyrChainEditor()
{
    cmn::AppServices::get().getSettings().removeChangeListener (this);
}

void VyrChainEditor::buildChainView()
{
    setItemStyle (cmn::ChainItemStyle::contentOnly);
    ChainEditor::buildChainView();
    getViewport()->setScrollBarsShown (false, true);
    setEditable (! readOnly);
}

void VyrChainEditor::changeListenerCallback (juce::ChangeBroadcaster*)
{
    const auto show = readBypassSwitchesSetting();

    if (std::exchange (showBranchBypassSwitches, show) == show || getViewport() == nullptr)
        return;

    const auto shown = VyrPresetData::createEmpty();
    fillEffectList (*shown);
    buildChain (shown);
}

//==============================================================================
void VyrChainEditor::buildChain (const std::shared_ptr<VyrPresetData>& preset)
{
    abandonDragFromChain();
    fillBranch (getRootBranch(), preset != nullptr ? preset->getEffects().items : EffectList());
    setSelectedIndex (preset != nullptr ? preset->getSelection() : -1, juce::dontSendNotification);
    revalidateSelection();
    renumberEffects();
    relayoutChain();
}

void VyrChainEditor::renumberEffects()
{
    const auto items = getAllItems (true);
    itemsInPresetOrder.assign (items.begin(), items.end());
}

void VyrChainEditor::updateRecords (const VyrPresetData& preset)
{
    const auto records = preset.getEffects().getItems (true);

    for (size_t i = 0; i < std::min (records.size(), itemsInPresetOrder.size()); ++i)
        if (const auto item = itemsInPresetOrder[i].lock())
            VyrEffectComp::from (*item)->setEffect (records[i]);
}

void VyrChainEditor::fillBranch (cmn::ChainBranchComp& branch, const EffectList& effects)
{
    branch.removeAllItems();

    for (const auto& effect : effects)
        branch.insertExistingItem (createItem (effect, false));
}

void VyrChainEditor::fillEffectList (VyrPresetData& preset) const
{
    preset.getEffects().items = copyEffects (getRootBranch());
    preset.setSelection (std::max (getSelectedIndex(), 0));
}

EffectList VyrChainEditor::copyEffects (const cmn::ChainBranchComp& branch)
{
    EffectList effects;

    for (const auto& item : branch.getItems())
        if (const auto* comp = VyrEffectComp::from (*item))
            effects.push_back (comp->copyEffect());

    return effects;
}

std::vector<VyrEffectComp*> VyrChainEditor::getEffectComps() const
{
    std::vector<VyrEffectComp*> comps;

    for (const auto& item : getAllItems (true))
        if (auto* comp = VyrEffectComp::from (*item))
            comps.push_back (comp);

    return comps;
}

cmn::ChainItemPtr VyrChainEditor::createItem (const std::shared_ptr<VyrEffectInfo>& effect, bool forDrop)
{
    if (effect == nullptr)
        return nullptr;

    if (forDrop)
        effect->resetToDefaults();

    if (effect->getSplitCount() > 0)
        return prepareItem (std::make_shared<VyrChainSegmentComp> (*this, effect), forDrop);

    return prepareItem (std::make_shared<VyrChainItemComp> (*this, effect), forDrop);
}

cmn::ChainItemPtr VyrChainEditor::createChainItem (cmn::ChainTypeCode type, bool forDrop)
{
    if (type == cmn::ChainType::root)
        return prepareItem (std::make_shared<VyrChainSegmentComp> (*this), false);

    return createItem (getEffectFactory().createEffectInfo ((int) type), forDrop);
}

void VyrChainEditor::setShowEffectTooltips (bool show)
{
    showEffectTooltips = show;

    for (auto* comp : getEffectComps())
        comp->updateTooltip();
}

void VyrChainEditor::askHost (const cmn::ChainItemComp& item, const std::function<void (VyrChainHost&, int)>& ask) const
{
    const auto index = indexOfItem (item);

    if (auto* host = findHost(); host != nullptr && host->isEditorPageShown() && isEditable() && index >= 0)
        ask (*host, index);
}

//==============================================================================
bool VyrChainEditor::canDropOnBranch (const cmn::ChainBranchComp& branch, const cmn::ChainItemComp& item) const
{
    // A tile from the palette is a new effect; one already in the chain only moves.
    if (item.isOnPalette() && ! hasRoomFor (item))
        return false;

    return branch.getSegment().isRoot() || ! isInstrument (item);
}

bool VyrChainEditor::hasRoomFor (const cmn::ChainItemComp& item) const
{
    const auto* comp = VyrEffectComp::from (item);
    const auto records = comp != nullptr ? countRecords (*comp->getEffect()) : 1;

    const auto items = getAllItems (true);
    const auto inChain = std::ranges::count_if (
        items, [] (const auto& other) { return ! other->isRoot() && VyrEffectComp::from (*other) != nullptr; });

    if (inChain + records <= VyrEffectInfo::maxRecords)
        return true;

    // A drag asks again at every branch it enters; the user hears it once.
    if (std::exchange (refusedItemId, item.getItemId()) != item.getItemId())
        cmn::AppServices::showInfoMessageAsync (TRANS ("A preset holds no more than _COUNT_ effects!")
                                                    .replace ("_COUNT_", juce::String (VyrEffectInfo::maxRecords)));

    return false;
}

std::optional<int> VyrChainEditor::getForcedDropIndex (const cmn::ChainBranchComp&,
                                                       const cmn::ChainItemComp& item) const
{
    return isInstrument (item) ? std::optional (0) : std::nullopt;
}

void VyrChainEditor::dragAutoScroll (const SourceDetails& details)
{
    if (const auto item = cmn::findDraggedItem (details); item == nullptr || ! isInstrument (*item))
        ChainEditor::dragAutoScroll (details);
}

void VyrChainEditor::itemMoved (cmn::ChainItemComp& item, const cmn::ChainItemComp::Place& from,
                                const cmn::ChainItemComp::Place& to)
{
    if (auto* target = to.branch.getComponent())
    {
        if (const auto* comp = VyrEffectComp::from (item); comp != nullptr && from.index < 0)
            getEffectFactory().addToRecentlyUsed (comp->getEffect()->getTypeId());

        if (isInstrument (item))
            for (const auto& other : std::vector (target->getItems()))
                if (other.get() != &item && isInstrument (*other))
                    target->removeItem (*other);

        selectItemById (item.getItemId(), juce::dontSendNotification);
    }

    revalidateSelection();
    renumberEffects();
    relayoutChain();
    scrollToSelectedItem();
    notifyChainChanged();
}

//==============================================================================
void VyrChainEditor::updateItemMetrics()
{
    const auto& look = cmn::currentLookAndFeel();
    const auto row = cmn::textHeightUnits (1.7f);
    auto widestName = 0.0f;

    for (const auto& [typeId, entry] : getEffectFactory().getEntries())
        widestName = std::max (widestName, look.boldFont.getStringWidthFloat (entry->getName()));

    itemThickness = juce::roundToInt (3.16 * row);
    itemLength =
        std::max ((int) std::ceil (widestName) + look.charWidth + 2 * row, juce::roundToInt (1.5 * itemThickness));
}

void VyrChainEditor::lookAndFeelChanged()
{
    updateItemMetrics();
    ChainEditor::lookAndFeelChanged();
}

cmn::ChainExtent VyrChainEditor::getItemSize (bool vertical) const
{
    return vertical ? cmn::ChainExtent { itemThickness, itemLength } : cmn::ChainExtent { itemLength, itemThickness };
}

int VyrChainEditor::getItemCornerSize() const
{
    return std::max (4, juce::roundToInt (0.08 * itemThickness));
}

int VyrChainEditor::getBranchButtonSize() const
{
    // It keeps its size on the screen for as long as it fits beside the tiles.
    const auto onScreen = cmn::textHeightUnits (1.8f);
    return std::min (juce::roundToInt ((float) onScreen / getZoom()), std::max (onScreen, itemThickness / 2));
}

float VyrChainEditor::getConnectorThickness (bool highlighted) const
{
    // Thinner than a pixel, a wire fades away.
    return ChainEditor::getConnectorThickness (highlighted) * getSelectionThickness() / 2.0f;
}

//==============================================================================
std::optional<int> VyrChainEditor::getSeasonalPictureId (juce::Time date)
{
    constexpr int october = 9, december = 11, firstDay = 21;

    if (date.getDayOfMonth() < firstDay || (date.getMonth() != october && date.getMonth() != december))
        return {};

    return (int) (date.getMonth() == october ? res::iconPumpkin : res::iconFirTree);
}

void VyrChainEditor::hideSeasonalPicture()
{
    seasonalPicture = nullptr;
    repaint();
}

void VyrChainEditor::paintDragOutItem (juce::Graphics& g, const cmn::ChainItemComp& item)
{
    if (item.getName().isEmpty())
        return;

    const auto& look = cmn::currentLookAndFeel();
    const auto banner = getLocalBounds().withHeight (cmn::textHeightUnits (1.7f));

    g.setColour (juce::Colour (0xff6b2125));
    g.fillRect (banner);
    g.setColour (look.textColour);
    g.setFont (look.baseFont);
    g.drawText (TRANS ("Drag-delete '_ITEM_NAME_'").replace ("_ITEM_NAME_", item.getName()), banner,
                juce::Justification::centred);
}

void VyrChainEditor::paintOverChildren (juce::Graphics& g)
{
    ChainEditor::paintOverChildren (g);

    g.setColour (cmn::currentLookAndFeel().outlineColour);
    cmn::BaseLookAndFeel::drawBorderLines (g, getWidth(), getHeight(), { 0, 1, 0, 1 });

    if (seasonalPicture != nullptr)
        seasonalPicture->drawWithin (g, { 2.0f, 2.0f, 30.0f, 30.0f }, juce::RectanglePlacement::stretchToFit, 1.0f);
}

} // namespace vyr
