#pragma once

#include "ui/chain/ChainEditor.h"
#include "widgets/controls/AppLabel.h"

namespace cmn
{

/** The content of the palette's call-out. Making one switches the editor to editing, and leaves it so. */
class ItemsPaletteDialog final : public juce::Component
{
public:
    ItemsPaletteDialog (ChainEditor&, std::unique_ptr<juce::Component> palette);

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    const std::unique_ptr<juce::Component> content;
    const int contentHeight, margin, buttonHeight;
    AppLabel helpLabel;
    juce::TextButton resetButton { TRANS ("Reset chain") };
};

} // namespace cmn
