#include "ui/chain/ChainItemPaletteComp.h"

namespace cmn
{

ChainItemPaletteComp::ChainItemPaletteComp (ChainEditor& owner) : editor (&owner)
{
    for (const auto type : owner.getPaletteItemTypes())
        addItemToPalette (type, items.end());

    viewport.setViewedComponent (&holder, false);
    addAndMakeVisible (viewport);
    setSize (400, 200);
}

void ChainItemPaletteComp::addItemToPalette (ChainTypeCode type, std::vector<ChainItemPtr>::iterator position)
{
    if (auto item = editor->createChainItem (type, true))
    {
        holder.addAndMakeVisible (*item);
        items.insert (position, std::move (item));
    }
}

void ChainItemPaletteComp::replaceItem (const ChainItemPtr& item)
{
    if (const auto found = std::ranges::find (items, item); found != items.end())
    {
        const auto type = item->getTypeCode();
        addItemToPalette (type, items.erase (found));
        resized();
    }
}

void ChainItemPaletteComp::resized()
{
    constexpr int gap = 8, scale = 2;

    if (editor == nullptr)
        return;

    viewport.setBounds (getLocalBounds().reduced (1));

    const auto [width, height] = editor->getItemSize (false);
    const auto right = viewport.getWidth() - viewport.getScrollBarThickness();
    juce::Rectangle place (gap, gap, scale * width, scale * height);
    juce::Rectangle<int> used;

    for (const auto& item : items)
    {
        if (place.getRight() + gap > right && place.getX() > gap)
            place.setPosition (gap, place.getBottom());

        item->setBounds (place);
        used = used.getUnion (place);
        place.translate (place.getWidth() + gap, 0);
    }

    holder.setSize (used.getRight() + gap, used.getBottom() + gap);
}

} // namespace cmn
