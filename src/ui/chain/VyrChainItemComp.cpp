#include "ui/chain/VyrChainItemComp.h"

#include "ui/chain/VyrChainEditor.h"
#include "ui/chain/VyrChainSegmentComp.h"

namespace vyr
{

VyrChainItemComp::VyrChainItemComp (VyrChainEditor& owner, const std::shared_ptr<VyrEffectInfo>& record)
    : ChainItemComp (owner, (cmn::ChainTypeCode) record->getTypeId(), takeNextItemId(), record->getName()),
      VyrEffectComp (*this, owner, record),
      ledButton (*this, ! owner.isEditable())
{
    ledButton.onClick = [this] { toggleEffectOnOff(); };
    addChildComponent (ledButton);
}

void VyrChainItemComp::updateButtons()
{
    VyrEffectComp::updateButtons();
    ledButton.setVisible (! isBeingDragged() && ! isOnPalette());
}

void VyrChainItemComp::contentAreaChanged()
{
    ledButton.setBounds (layoutTileButtons (getContentArea()));
    updateButtons();
}

void VyrChainItemComp::itemDoubleClicked (const juce::MouseEvent&)
{
    if (const auto* branch = getBranch())
    {
        auto& segment = dynamic_cast<VyrChainSegmentComp&> (branch->getSegment());

        if (const auto index = segment.indexOfBranch (*branch); segment.isBranchBypassed (index))
            segment.toggleBranchBypass (index);
        else
            toggleEffectOnOff();
    }
}

void VyrChainItemComp::paintButtonArea (juce::Graphics& g, int width, int height)
{
    drawTile (g, width, height, isPaintingForDragImage());
}

void VyrChainItemComp::paintOverChildren (juce::Graphics& g)
{
    // A bypassed branch is a plain wire, so one is drawn through the veiled tile.
    if (isInBypassedBranch() && ! isPlaceholder())
    {
        const auto area = getContentArea().toFloat();
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.fillRect (area);
        g.setColour (chainEditor.getConnectorColour (false).brighter (0.4f));
        g.fillRect (area.withSizeKeepingCentre (area.getWidth(), chainEditor.getConnectorThickness (false)));
    }

    ChainItemComp::paintOverChildren (g);
}

} // namespace vyr
