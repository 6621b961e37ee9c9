#include "ui/chain/VyrEffectComp.h"

#include "ui/chain/EffectTile.h"
#include "ui/chain/VyrChainEditor.h"
#include "ui/chain/VyrChainSegmentComp.h"

namespace vyr
{

VyrEffectComp::VyrEffectComp (cmn::ChainItemComp& self, VyrChainEditor& editor, std::shared_ptr<VyrEffectInfo> record)
    : chainEditor (editor),
      favouriteButton (*this, ! editor.isEditable()),
      item (self),
      effect (std::move (record)),
      picture (editor.getEffectFactory().getEffectImage (effect->getTypeId()))
{
    favouriteButton.onClick = [this] { toggleFavourite(); };
    menuButton.onClick = [this] { showMenu (&menuButton); };
    item.addChildComponent (favouriteButton);
    item.addChildComponent (menuButton);
    updateTooltip();
}

cmn::ChainItemId VyrEffectComp::takeNextItemId() noexcept
{
    static auto lastId = cmn::ChainEditor::rootItemId + 1;
    return ++lastId;
}

void VyrEffectComp::setEffect (std::shared_ptr<VyrEffectInfo> record)
{
    if (record->getTypeId() != effect->getTypeId())
        return;

    effect = std::move (record);
    updateButtons();
    item.repaint();
}

bool VyrEffectComp::isFavourite() const
{
    const auto entry = chainEditor.getEffectFactory().getEffectInfo (effect->getTypeId());
    return entry != nullptr && entry->getRank() > 0;
}

bool VyrEffectComp::isInBypassedBranch() const
{
    const auto* branch = item.getBranch();
    const auto* segment = branch != nullptr ? dynamic_cast<VyrChainSegmentComp*> (&branch->getSegment()) : nullptr;

    return segment != nullptr
           && (segment->isBranchBypassed (segment->indexOfBranch (*branch)) || segment->isInBypassedBranch());
}

void VyrEffectComp::toggleEffectOnOff()
{
    if (effect->isSwitchable())
        chainEditor.askHost (item,
                             [on = ! isEffectOn()] (auto& host, int index) { host.effectStateChanged (index, on); });
}

void VyrEffectComp::toggleFavourite()
{
    // The factory tells its listeners later, so no palette is rebuilt under the click.
    chainEditor.getEffectFactory().setFavourite (effect->getTypeId(), isFavourite() ? 0 : 1);
    favouriteButton.repaint();
}

void VyrEffectComp::showMenu (juce::Component* anchor)
{
    chainEditor.showItemMenu (item.shared_from_this(), anchor);
}

void VyrEffectComp::updateTooltip()
{
    if (item.isOnPalette())
        item.setTooltip (effect->getDescription());
    else
        item.setTooltip (chainEditor.isShowingEffectTooltips() ? effect->getName() : juce::String());
}

juce::Rectangle<int> VyrEffectComp::layoutTileButtons (juce::Rectangle<int> contentArea)
{
    auto strip = contentArea.withHeight (effectTileCornerSize (contentArea.getHeight())).reduced (4, 2);
    const auto square = strip.getHeight();
    const auto size = juce::roundToInt (0.8 * square);

    favouriteButton.setBounds (strip.removeFromLeft (square).withSizeKeepingCentre (size, size));
    menuButton.setBounds (strip.removeFromRight (square).withSizeKeepingCentre (size, size));
    return favouriteButton.getBounds();
}

void VyrEffectComp::updateButtons()
{
    const auto atRest = ! item.isBeingDragged();
    favouriteButton.setVisible (atRest && item.isOnPalette());
    menuButton.setVisible (atRest && chainEditor.isEditable() && (item.isOnPalette() || effect->getSplitCount() == 0));
}

void VyrEffectComp::drawTile (juce::Graphics& g, int width, int height, bool forDragImage) const
{
    using enum EffectTileUse;
    const auto use = item.isOnPalette() ? (forDragImage ? draggedFromPalette : palette) : chain;
    drawEffectTile (g, width, height, *effect, use, ! isEffectOn(), picture);
}

} // namespace vyr
