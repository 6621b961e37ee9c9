#pragma once

#include "ui/chain/ChainBranchComp.h"

namespace cmn
{

/** The item that holds parallel branches: the root of a chain has one, a splitter two to four. Its size follows from
    what they hold. Message thread only.
*/
class ChainSegment : public ChainItemComp, private juce::ChangeListener
{
public:
    ChainSegment (ChainEditor&, ChainTypeCode, ChainItemId, const juce::String& name, int numBranches);

    const juce::OwnedArray<ChainBranchComp>& getBranches() const noexcept { return branches; }
    int indexOfBranch (const ChainBranchComp& branch) const noexcept { return branches.indexOf (&branch); }

    /** What the branches hold, depth first. With segments, each splitter comes before its own items. */
    std::vector<ChainItemPtr> getAllItems (bool withSegments) const;

    /** Lays out everything inside, and takes the size that it needs. */
    virtual void relayout();

    Sizes getItemSizes (bool vertical) override;
    void setStyle (ChainItemStyle) override;

protected:
    /** The room for the connectors at either end. */
    int getLead() const;

    void dragModeChanged() override;
    void beingDraggedChanged() override { showBranches(); }
    bool isHovered() const override;

    void paintItemBackground (juce::Graphics&) override;
    void paintButtonArea (juce::Graphics&, int width, int height) override;
    void paintItemLabel (juce::Graphics&, juce::Rectangle<int>) override {}
    void paintFrame (juce::Graphics&, juce::Colour, bool outer) const override;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void showBranches();

    // These draw as for a chain that runs from left to right.
    void paintTerminals (juce::Graphics&, float length) const;
    void paintForkAndJoin (juce::Graphics&, juce::Rectangle<float> area) const;
    float getMiddleOf (const ChainBranchComp&) const;

    juce::OwnedArray<ChainBranchComp> branches;
};

} // namespace cmn
