#pragma once

#include "ui/chain/VyrEffectComp.h"

namespace vyr
{

/** The tile of one effect. In the chain it has an on/off LED, on a palette a favourite star. */
class VyrChainItemComp final : public cmn::ChainItemComp, public VyrEffectComp
{
public:
    VyrChainItemComp (VyrChainEditor&, const std::shared_ptr<VyrEffectInfo>&);

    void paintOverChildren (juce::Graphics&) override;

private:
    void updateButtons() override;
    void contentAreaChanged() override;
    void dragModeChanged() override { updateTooltip(); }
    void beingDraggedChanged() override { updateButtons(); }
    void itemMenuRequested() override { showMenu (nullptr); }
    void itemDoubleClicked (const juce::MouseEvent&) override;
    void paintButtonArea (juce::Graphics&, int width, int height) override;

    VyrActiveLedButton ledButton;
};

} // namespace vyr
