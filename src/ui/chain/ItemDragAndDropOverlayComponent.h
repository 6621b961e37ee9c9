#pragma once

#include "ui/chain/ChainItemComp.h"
#include "widgets/IDraggableComponent.h"

namespace cmn
{

/** A clear sheet over a chain item, which passes clicks on to it and turns mouse drags into drags of the item.

    It goes on getting the drag's events while the item moves between branches, or is in none.
*/
class ItemDragAndDropOverlayComponent final : public juce::Component,
                                              public IDraggableComponent,
                                              public juce::TooltipClient
{
public:
    explicit ItemDragAndDropOverlayComponent (ChainItemComp& coveredItem);

    juce::String getTooltip() override { return item.getTooltip(); }

    // The events may be relative to any component.
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

private:
    void startDrag (const juce::MouseEvent&);

    ChainItemComp& item;
    bool startedOnPalette = false;
};

} // namespace cmn
