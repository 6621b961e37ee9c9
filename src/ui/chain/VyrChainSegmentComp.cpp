#include "ui/chain/VyrChainSegmentComp.h"

#include "ui/chain/VyrChainEditor.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace vyr
{

namespace
{
int getBypassParam (int branch)
{
    return branch * VyrEffectInfo::paramsPerBranch;
}

/** Not counting whatever is only being dragged through it. */
bool holdsEffect (const cmn::ChainBranchComp* branch)
{
    return std::ranges::any_of (branch->getItems(),
                                [] (const auto& item)
                                {
                                    const auto* splitter = dynamic_cast<cmn::ChainSegment*> (item.get());
                                    return ! item->isBeingDragged()
                                           && (splitter == nullptr
                                               || std::ranges::any_of (splitter->getBranches(), holdsEffect));
                                });
}
} // namespace

VyrChainSegmentComp::VyrChainSegmentComp (VyrChainEditor& owner, const std::shared_ptr<VyrEffectInfo>& splitter)
    : ChainSegment (owner, (cmn::ChainTypeCode) splitter->getTypeId(), takeNextItemId(), splitter->getName(),
                    splitter->getSplitCount()),
      VyrEffectComp (*this, owner, splitter)
{
    for (int branch = 0; owner.isShowingBranchBypassSwitches() && hasBypass (branch); ++branch)
    {
        auto* button =
            bypassButtons.add (std::make_unique<VyrBypassBranchButton> (*this, ! owner.isEditable(), branch));
        button->onClick = [this, branch] { toggleBranchBypass (branch); };
        addChildComponent (button);
    }

    for (int branch = 0; const auto& effects : splitter->getBranches())
        owner.fillBranch (*getBranches()[branch++], effects);
}

VyrChainSegmentComp::VyrChainSegmentComp (VyrChainEditor& owner)
    : ChainSegment (owner, cmn::ChainType::root, cmn::ChainEditor::rootItemId, "root", 1),
      VyrEffectComp (*this, owner, std::make_shared<VyrEffectInfo>())
{
}

std::shared_ptr<VyrEffectInfo> VyrChainSegmentComp::copyEffect() const
{
    auto copy = VyrEffectComp::copyEffect();

    for (int branch = 0; auto& effects : copy->getBranches())
        effects = VyrChainEditor::copyEffects (*getBranches()[branch++]);

    return copy;
}

//==============================================================================
bool VyrChainSegmentComp::hasBypass (int branch) const noexcept
{
    return getEffect()->getTypeId() == EffectTypeId::splitter2
           && juce::isPositiveAndBelow (branch, getBranches().size());
}

bool VyrChainSegmentComp::isBranchBypassed (int branch) const noexcept
{
    return hasBypass (branch) && getEffect()->getParamValue (getBypassParam (branch)) != 0;
}

bool VyrChainSegmentComp::isBypassOffered (int branch) const
{
    return hasBypass (branch) && ! isOnPalette() && ! isBeingDragged() && holdsEffect (getBranches()[branch])
           && ! isInBypassedBranch();
}

void VyrChainSegmentComp::toggleBranchBypass (int branch)
{
    if (hasBypass (branch))
        chainEditor.askHost (*this, [param = getBypassParam (branch), step = isBranchBypassed (branch) ? 0 : 1] (
                                        auto& host, int index) { host.effectParameterChanged (index, param, step); });
}

void VyrChainSegmentComp::itemDoubleClicked (const juce::MouseEvent& event)
{
    const auto y = event.getEventRelativeTo (this).y;

    for (int i = 0; i < getBranches().size(); ++i)
        if (getBranches()[i]->getBounds().getVerticalRange().contains (y) && isBypassOffered (i))
            return toggleBranchBypass (i);
}

//==============================================================================
void VyrChainSegmentComp::relayout()
{
    ChainSegment::relayout();

    // On the fork, each a little way from its branch towards the other.
    const auto lead = getLead();
    const auto size = lead - 4, x = 2 * (lead / 3), offset = juce::roundToInt (0.9 * lead);

    for (int i = 0; i < bypassButtons.size(); ++i)
        bypassButtons[i]->setBounds (
            juce::Rectangle (size, size)
                .withCentre ({ x, getBranches()[i]->getBounds().getCentreY() + (i == 0 ? offset : -offset) }));

    updateButtons();
}

void VyrChainSegmentComp::updateButtons()
{
    if (! isRoot())
        VyrEffectComp::updateButtons();

    for (int i = 0; i < bypassButtons.size(); ++i)
        bypassButtons[i]->setVisible (isBypassOffered (i));
}

void VyrChainSegmentComp::contentAreaChanged()
{
    layoutTileButtons (getContentArea());
    updateButtons();
}

void VyrChainSegmentComp::dragModeChanged()
{
    ChainSegment::dragModeChanged();
    updateTooltip();
}

void VyrChainSegmentComp::beingDraggedChanged()
{
    ChainSegment::beingDraggedChanged();
    updateButtons();
}

//==============================================================================
void VyrChainSegmentComp::paintButtonArea (juce::Graphics& g, int width, int height)
{
    if (isOnPalette())
        drawTile (g, width, height, isPaintingForDragImage());
}

void VyrChainSegmentComp::paintOverChildren (juce::Graphics& g)
{
    ChainSegment::paintOverChildren (g);

    if (getBranches().size() == 2 && ! isOnPalette() && ! isBeingDragged() && ! isPaintingForDragImage()
        && (isSelected() || isHovered()))
        paintBranchLetters (g);
}

/** At both ends of the branches, on the outer side of their wires. */
void VyrChainSegmentComp::paintBranchLetters (juce::Graphics& g) const
{
    const auto& look = cmn::currentLookAndFeel();
    const auto height = cmn::textHeightUnits (1.7f);
    const auto row = getLocalBounds().reduced (cmn::charWidthUnits (1.2f), 0).withHeight (height);

    g.setColour (look.textColour.withAlpha (0.65f));
    g.setFont (look.baseFont);

    for (const auto side : { juce::Justification::centredLeft, juce::Justification::centredRight })
    {
        g.drawText ("A", row.withBottomY (getBranches()[0]->getBounds().getCentreY()), side);
        g.drawText ("B", row.withY (getBranches()[1]->getBounds().getCentreY()), side);
    }
}

} // namespace vyr
