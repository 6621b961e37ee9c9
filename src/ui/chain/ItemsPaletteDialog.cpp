#include "ui/chain/ItemsPaletteDialog.h"

#include "widgets/look/BaseLookAndFeel.h"

namespace cmn
{

ItemsPaletteDialog::ItemsPaletteDialog (ChainEditor& editor, std::unique_ptr<juce::Component> palette)
    : content (std::move (palette)),
      contentHeight (content->getHeight()),
      margin (textHeightUnits (1.7f) / 2),
      buttonHeight (textHeightUnits (1.8f)),
      helpLabel ({}, TRANS ("You can drag the items above and drop them onto a chain to add them.") + "\n"
                         + TRANS ("Items on the chain can also be dragged around to change their order, or dragged off "
                                  "the edge to remove them."))
{
    constexpr int leastWidth = 480;

    editor.setEditable (true);
    helpLabel.setJustificationType (juce::Justification::centred);
    resetButton.onClick = [target = SafePointer<ChainEditor> (&editor)]
    {
        if (auto* alive = target.getComponent())
            alive->resetChain();
    };

    setOpaque (true);
    addAndMakeVisible (*content);
    addAndMakeVisible (helpLabel);
    addAndMakeVisible (resetButton);
    setSize (std::max (leastWidth, content->getWidth()), contentHeight + 3 * buttonHeight + 3 * margin);
}

void ItemsPaletteDialog::paint (juce::Graphics& g)
{
    g.fillAll (currentLookAndFeel().windowBackgroundColour);
}

void ItemsPaletteDialog::resized()
{
    auto area = getLocalBounds().reduced (0, margin);
    content->setBounds (area.removeFromTop (contentHeight));
    helpLabel.setBounds (area.removeFromTop (2 * buttonHeight));

    const auto row = area.withTrimmedTop (margin);
    resetButton.setBounds (
        row.withSizeKeepingCentre (resetButton.getBestWidthForHeight (buttonHeight), row.getHeight()));
}

} // namespace cmn
