#include "ui/chain/ChainSegment.h"

#include "ui/chain/ChainEditor.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace cmn
{

namespace
{
void fillArrowHead (juce::Graphics& g, float x, float y, float size)
{
    juce::Path head;
    head.addTriangle (x, y - size / 2, x + size, y, x, y + size / 2);
    g.fillPath (head);
}

void fillWire (juce::Graphics& g, float start, float end, float y, float thickness)
{
    g.fillRect (start, y - thickness / 2, std::max (end - start, 0.0f), thickness);
}
} // namespace

ChainSegment::ChainSegment (ChainEditor& owner, ChainTypeCode type, ChainItemId id, const juce::String& name,
                            int numBranches)
    : ChainItemComp (owner, type, id, name)
{
    for (int i = 0; i < numBranches; ++i)
    {
        auto* branch = branches.add (
            std::make_unique<ChainBranchComp> (*this, numBranches > 1 && owner.splitterBranchesHaveOptionsButton()));
        branch->setName (numBranches > 1 ? "Splitter chain" : "Root chain");
        branch->addChangeListener (this);
        addAndMakeVisible (branch);
    }
}

std::vector<ChainItemPtr> ChainSegment::getAllItems (bool withSegments) const
{
    std::vector<ChainItemPtr> all;

    for (const auto* branch : branches)
    {
        for (const auto& item : branch->getItems())
        {
            const auto* splitter = dynamic_cast<const ChainSegment*> (item.get());

            if (splitter == nullptr || withSegments)
                all.push_back (item);

            if (splitter != nullptr)
                std::ranges::copy (splitter->getAllItems (withSegments), std::back_inserter (all));
        }
    }

    return all;
}

void ChainSegment::setStyle (ChainItemStyle newStyle)
{
    ChainItemComp::setStyle (newStyle);

    for (const auto* branch : branches)
        for (const auto& item : branch->getItems())
            item->setStyle (newStyle);
}

void ChainSegment::dragModeChanged()
{
    for (auto* branch : branches)
        branch->setEditingActive (getDragMode() == ChainDragMode::inChain);

    showBranches();
}

void ChainSegment::showBranches()
{
    // This is also what keeps a splitter from being dropped into itself.
    for (auto* branch : branches)
        branch->setVisible (! isOnPalette() && ! isBeingDragged());
}

bool ChainSegment::isHovered() const
{
    return isOnPalette() ? ChainItemComp::isHovered()
                         : std::ranges::any_of (getChildren(), [] (auto* child) { return child->isMouseOver(); });
}

//==============================================================================
int ChainSegment::getLead() const
{
    return charWidthUnits (isRoot() ? 3.0f : 2.0f);
}

void ChainSegment::relayout()
{
    const auto vertical = getEditor().isVerticalLayout();
    const auto padding = juce::roundToInt (2.0f * getEditor().getSelectionThickness());
    const auto lead = getLead();

    std::vector<ChainExtent> extents;

    // Only the root is held to the view; a splitter is as long as its longest branch.
    if (isRoot())
    {
        const auto room = getEditor().getRoomAlongChain();
        branches.getFirst()->setAvailableLength (room ? std::optional (*room - 2 * lead) : std::nullopt);
    }

    for (auto* branch : branches)
        extents.push_back (branch->updateAllItemPositions (false));

    const auto length = std::ranges::max (extents, {}, &ChainExtent::along).along;
    auto position = padding;

    for (int i = 0; const auto extent : extents)
    {
        branches[i++]->setBounds (orient ({ lead, position, length, extent.across }, vertical));
        position += extent.across;
    }

    setBounds (orient ({ length + 2 * lead, position + padding }, vertical).withPosition (getPosition()));
}

ChainItemComp::Sizes ChainSegment::getItemSizes (bool vertical)
{
    relayout();
    const auto area = orient (getLocalBounds(), vertical);
    return { area.getHeight(), area.getWidth(), area.getWidth(), area.getWidth() };
}

void ChainSegment::changeListenerCallback (juce::ChangeBroadcaster*)
{
    if (getEditor().isParentOf (this))
        getEditor().relayoutChain();
}

//==============================================================================
float ChainSegment::getMiddleOf (const ChainBranchComp& branch) const
{
    return orient (branch.getBounds(), branch.isVertical()).toFloat().getCentreY();
}

void ChainSegment::paintItemBackground (juce::Graphics& g)
{
    if (isOnPalette())
        return;

    const auto vertical = getEditor().isVerticalLayout();
    const auto area = orient (getLocalBounds(), vertical).toFloat();

    const juce::Graphics::ScopedSaveState saved (g);
    g.fillAll (getEditor().getBackgroundColour());
    g.addTransform (getOrientingTransform (vertical));
    g.setColour (getEditor().getConnectorColour (false));

    if (branches.size() > 1)
        paintForkAndJoin (g, area);
    else
        paintTerminals (g, area.getWidth());
}

void ChainSegment::paintTerminals (juce::Graphics& g, float length) const
{
    const auto thickness = getEditor().getConnectorThickness (false);
    const auto lead = (float) getLead();
    const auto socket = lead / 3, arrow = (float) charWidthUnits (2.0f) / 3;
    const auto middle = getMiddleOf (*branches.getFirst());

    fillWire (g, socket - thickness, length - socket + thickness, middle, thickness);
    fillArrowHead (g, lead / 2, middle, arrow);
    fillArrowHead (g, length - lead / 2 - arrow, middle, arrow);

    g.setColour (currentLookAndFeel().textColour);

    for (const auto x : { 0.0f, length - socket })
        g.drawEllipse (juce::Rectangle (x, middle - socket / 2, socket, socket).reduced (thickness), thickness);
}

void ChainSegment::paintForkAndJoin (juce::Graphics& g, juce::Rectangle<float> area) const
{
    const auto thickness = getEditor().getConnectorThickness (false);
    const auto step = (float) (getLead() / 3);
    const auto fork = 2 * step, join = area.getWidth() - 2 * step;
    const auto middle = area.getCentreY();

    g.drawRoundedRectangle (juce::Rectangle<float>::leftTopRightBottom (fork, getMiddleOf (*branches.getFirst()), join,
                                                                        getMiddleOf (*branches.getLast())),
                            step, thickness);

    for (int i = 1; i < branches.size() - 1; ++i)
        fillWire (g, fork, join, getMiddleOf (*branches[i]), thickness);

    // Beyond the ends, into the pixels that the edges of a zoomed segment cut.
    fillWire (g, -step, fork, middle, thickness);
    fillArrowHead (g, step, middle, step);
    fillWire (g, join, area.getWidth() + step, middle, thickness);
    fillArrowHead (g, join + step, middle, step);
}

/** On a palette a splitter is a fork with a prong for each branch. */
void ChainSegment::paintButtonArea (juce::Graphics& g, int width, int height)
{
    constexpr float thickness = 2.0f;

    if (! isOnPalette())
        return;

    const auto vertical = getEditor().isVerticalLayout();
    const auto symbol = juce::Rectangle (width, height).withSizeKeepingCentre (std::min (2 * height, width), height);
    const auto box = orient (symbol, vertical).toFloat().reduced (thickness);

    g.addTransform (getOrientingTransform (vertical));
    g.setColour (currentLookAndFeel().textColour);
    fillWire (g, box.getX(), box.getCentreX(), box.getCentreY(), thickness);
    g.fillRect (box.withSizeKeepingCentre (thickness, box.getHeight() + thickness));

    for (int i = 0; i < branches.size(); ++i)
        fillWire (g, box.getCentreX(), box.getRight(),
                  box.getY() + box.getHeight() * (float) i / (float) std::max (branches.size() - 1, 1), thickness);
}

void ChainSegment::paintFrame (juce::Graphics& g, juce::Colour colour, bool outer) const
{
    if (isOnPalette())
        return ChainItemComp::paintFrame (g, colour, outer);

    // Both frames fit into the padding around the branches.
    const auto thickness = getEditor().getSelectionThickness();
    g.setColour (colour);
    g.drawRoundedRectangle (getLocalBounds().toFloat().reduced ((outer ? 0.5f : 1.5f) * thickness),
                            (float) getEditor().getItemCornerSize() + (outer ? thickness : 0.0f), thickness);
}

} // namespace cmn
