#include "ui/editor/VyrEffectsPalette.h"

#include "widgets/look/BaseLookAndFeel.h"

namespace vyr
{

VyrEffectsPalette::VyrEffectsPalette (VyrSideEditorHost& host, std::shared_ptr<VyrEffectFactory> catalogue,
                                      int category)
    : view (&host),
      factory (std::move (catalogue)),
      categoryId (category)
{
    viewport.setViewedComponent (&content, false);
    viewport.setScrollBarsShown (true, false);

    if (factory != nullptr)
        for (const auto typeId : factory->getGroupItems (categoryId))
            addTile (static_cast<int> (typeId), -1);

    addAndMakeVisible (viewport);
}

VyrEffectsPalette::~VyrEffectsPalette() = default;

void VyrEffectsPalette::addTile (int typeId, int index)
{
    if (view == nullptr)
        return;

    auto tile = view->createChainItemForEffect (typeId);

    if (tile == nullptr)
        return;

    // The tile's header carries the name, so a label under it would say it again.
    tile->setDragMode (cmn::ChainDragMode::onPalette);
    tile->setStyle (cmn::ChainItemStyle::contentOnly);

    const auto position = juce::isPositiveAndBelow (index, tiles.size() + 1) ? index : (int) tiles.size();
    content.addAndMakeVisible (*tile, position);
    tiles.insert (tiles.begin() + position, std::move (tile));
}

void VyrEffectsPalette::replaceItem (const cmn::ChainItemPtr& tile)
{
    const auto found = std::ranges::find (tiles, tile);

    if (found == tiles.end())
        return;

    const auto index = (int) std::distance (tiles.begin(), found);
    tiles.erase (found);
    addTile ((int) tile->getTypeCode(), index);
    resized();
}

void VyrEffectsPalette::dragOperationStarted (const juce::DragAndDropTarget::SourceDetails&)
{
    if (view != nullptr)
        view->collapseSideBars();
}

void VyrEffectsPalette::paint (juce::Graphics& g)
{
    g.fillAll (cmn::currentLookAndFeel().listBackgroundColour);
}

void VyrEffectsPalette::resized()
{
    constexpr int gap = 8, indent = 16, scrollBarGap = 8;
    viewport.setBounds (getLocalBounds().reduced (1));

    // Tiles keep the proportions of a pedal: four fifths as high as they are wide.
    const auto width = viewport.getWidth() - viewport.getScrollBarThickness() - scrollBarGap;
    const auto height = std::max (0, (4 * width) / 5);

    for (int i = 0; const auto& tile : tiles)
        tile->setBounds (indent, gap + i++ * (height + gap), std::max (0, width - indent), height);

    const auto count = (int) tiles.size();
    content.setSize (std::max (0, width), count > 0 ? gap + count * (height + gap) : height + 2 * gap);
}

} // namespace vyr
