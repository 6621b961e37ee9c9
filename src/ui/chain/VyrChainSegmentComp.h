#pragma once

#include "ui/chain/ChainSegment.h"
#include "ui/chain/VyrEffectComp.h"

namespace vyr
{

/** A splitter with the effects of its branches, or the root of the chain. On a palette it looks like a tile. */
class VyrChainSegmentComp final : public cmn::ChainSegment, public VyrEffectComp
{
public:
    VyrChainSegmentComp (VyrChainEditor&, const std::shared_ptr<VyrEffectInfo>& splitter);

    /** The root, whose record is an empty one. */
    explicit VyrChainSegmentComp (VyrChainEditor&);

    /** Only the two branches of the "Splitter" type can be bypassed. */
    bool isBranchBypassed (int branch) const noexcept;
    void toggleBranchBypass (int branch);

    std::shared_ptr<VyrEffectInfo> copyEffect() const override;
    void relayout() override;
    void paintOverChildren (juce::Graphics&) override;

private:
    bool hasBypass (int branch) const noexcept;

    /** Whether bypassing the branch would be heard. */
    bool isBypassOffered (int branch) const;

    void updateButtons() override;
    void contentAreaChanged() override;
    void dragModeChanged() override;
    void beingDraggedChanged() override;
    void itemMenuRequested() override { showMenu (nullptr); }
    void itemDoubleClicked (const juce::MouseEvent&) override;
    void paintButtonArea (juce::Graphics&, int width, int height) override;
    void paintBranchLetters (juce::Graphics&) const;

    juce::OwnedArray<VyrBypassBranchButton> bypassButtons;
};

} // namespace vyr
