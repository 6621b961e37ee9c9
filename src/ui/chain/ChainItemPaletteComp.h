#pragma once

#include "ui/chain/ChainEditor.h"

namespace cmn
{

/** One item of each of ChainEditor::getPaletteItemTypes(), to be dragged into the chain. */
class ChainItemPaletteComp final : public juce::Component, public juce::DragAndDropContainer, public IChainItemsPalette
{
public:
    explicit ChainItemPaletteComp (ChainEditor&);

    void replaceItem (const ChainItemPtr&) override;
    void resized() override;

private:
    void addItemToPalette (ChainTypeCode, std::vector<ChainItemPtr>::iterator position);

    // The dialog around the palette is deleted a moment after the editor.
    SafePointer<ChainEditor> editor;
    juce::Component holder;
    juce::Viewport viewport;
    std::vector<ChainItemPtr> items;
};

} // namespace cmn
