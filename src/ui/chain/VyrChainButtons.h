#pragma once

#include "base/ResourceImage.h"
#include "widgets/controls/SvgDrawableButton.h"

/*  The small buttons on effect tiles and splitters. Each shows the present state of its owner, which wires the click.
 */
namespace vyr
{

class VyrChainSegmentComp;
class VyrEffectComp;

/** A button on the chain, which a read-only chain shows but does not let be pressed. */
class VyrChainButton : public juce::Button
{
protected:
    explicit VyrChainButton (bool readOnly);
};

/** Lit while the effect is on. */
class VyrActiveLedButton final : public VyrChainButton
{
public:
    VyrActiveLedButton (const VyrEffectComp&, bool readOnly);
    juce::String getTooltip() override;

private:
    void paintButton (juce::Graphics&, bool over, bool down) override;

    const VyrEffectComp& owner;
    const cmn::ResourceImage offImage, onImage;
};

/** A star, gold for a favourite. */
class VyrFavoriteButton final : public VyrChainButton
{
public:
    VyrFavoriteButton (const VyrEffectComp& effectComp, bool readOnly) : VyrChainButton (readOnly), owner (effectComp)
    {
    }
    juce::String getTooltip() override;

private:
    void paintButton (juce::Graphics&, bool over, bool down) override;

    const VyrEffectComp& owner;
};

/** Lit while the branch is processing. */
class VyrBypassBranchButton final : public VyrChainButton
{
public:
    VyrBypassBranchButton (const VyrChainSegmentComp&, bool readOnly, int branchIndex);
    juce::String getTooltip() override { return isEnabled() ? "Processing / Bypass" : ""; }

private:
    void paintButton (juce::Graphics&, bool over, bool down) override;

    const VyrChainSegmentComp& segment;
    const int branch;
    const cmn::ResourceImage lamp;
};

/** The button that opens an item's menu. */
class VyrChainItemMenuButton final : public cmn::SvgDrawableButton
{
public:
    VyrChainItemMenuButton();
};

} // namespace vyr
