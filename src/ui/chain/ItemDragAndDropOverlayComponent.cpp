#include "ui/chain/ItemDragAndDropOverlayComponent.h"

#include "ui/chain/ChainEditor.h"

namespace cmn
{

ItemDragAndDropOverlayComponent::ItemDragAndDropOverlayComponent (ChainItemComp& coveredItem) : item (coveredItem)
{
    setRepaintsOnMouseActivity (true);
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
}

void ItemDragAndDropOverlayComponent::mouseDown (const juce::MouseEvent& event)
{
    startedOnPalette = item.isOnPalette();
    item.mouseDown (event.getEventRelativeTo (&item));
}

void ItemDragAndDropOverlayComponent::mouseDoubleClick (const juce::MouseEvent& event)
{
    item.mouseDoubleClick (event.getEventRelativeTo (&item));
}

void ItemDragAndDropOverlayComponent::mouseDrag (const juce::MouseEvent& event)
{
    if (! item.isBeingDragged())
    {
        if (event.mouseWasDraggedSinceMouseDown() && ! event.mods.isPopupMenu())
            startDrag (event);
    }
    else if (! startedOnPalette)
    {
        item.getEditor().setDragOutItem (item.getBranch() == nullptr ? &item : nullptr);
    }
}

void ItemDragAndDropOverlayComponent::mouseUp (const juce::MouseEvent&)
{
    item.setBeingDragged (false);
}

void ItemDragAndDropOverlayComponent::startDrag (const juce::MouseEvent& event)
{
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);

    if (container == nullptr)
        return;

    dismissModalComponents (&item);

    const auto image = item.createDragImage();
    const auto grab = item.getGrabProportion();

    // JUCE applies the item's zoom to the offset, and the picture has it already.
    const auto offset = (-image.getBounds().toFloat().getRelativePoint (grab.x, grab.y)
                         / (item.isOnPalette() ? 1.0f : item.getEditor().getZoom()))
                            .roundToInt();

    item.setBeingDragged (true);
    container->startDragging (item.getEditor().getDragDescription(), &item, juce::ScaledImage (image), true, &offset,
                              &event.source);
}

} // namespace cmn
