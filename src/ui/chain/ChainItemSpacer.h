#pragma once

#include "ui/chain/ChainItemComp.h"

namespace cmn
{

/** A gap in a chain, or a bar across it. */
class ChainItemSpacer final : public ChainItemComp
{
public:
    /** The length is in spacer units. At 0 the spacer takes whatever room its branch has left. */
    ChainItemSpacer (ChainEditor&, ChainTypeCode, ChainItemId, float length, bool withBar);

    bool isFlexible() const noexcept { return fixedSize <= 0.0f; }

    Sizes getItemSizes (bool vertical) override;
    int getResizeOrder() const noexcept override { return isFlexible() ? 0 : 1; }
    void paint (juce::Graphics&) override;

private:
    const float fixedSize;
    const bool drawBar;
};

} // namespace cmn
