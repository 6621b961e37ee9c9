#pragma once

#include "ui/chain/ChainDragInterfaces.h"
#include "ui/chain/ChainTypes.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace cmn
{

class ChainBranchComp;
class ChainEditor;

/** Anything that can stand in a chain or on a palette. Always held by a shared pointer, and of no use once its editor
    has gone. Message thread only.
*/
class ChainItemComp : public juce::Button,
                      public IChainDragInterface,
                      public std::enable_shared_from_this<ChainItemComp>
{
public:
    /** The extent across a branch, and the lengths along it. */
    struct Sizes
    {
        int depth, preferred, minimum, maximum;
    };

    /** A position in a chain. Without a branch it is outside the chain. */
    struct Place
    {
        SafePointer<ChainBranchComp> branch;
        int index = -1;
    };

    ChainItemComp (ChainEditor&, ChainTypeCode, ChainItemId, const juce::String& name);
    ~ChainItemComp() override;

    ChainEditor& getEditor() const noexcept { return editor; }
    ChainTypeCode getTypeCode() const noexcept { return typeCode; }
    ChainItemId getItemId() const noexcept { return itemId; }
    bool isRoot() const noexcept;
    bool isSelected() const noexcept;

    /** Null outside a chain. */
    ChainBranchComp* getBranch() const;
    Place getPlace() const;

    virtual void setStyle (ChainItemStyle);
    void setDragMode (ChainDragMode);
    ChainDragMode getDragMode() const noexcept { return dragMode; }
    bool isOnPalette() const noexcept { return dragMode == ChainDragMode::onPalette; }

    virtual Sizes getItemSizes (bool vertical);

    /** Items of a lower order take up a branch's spare room first. */
    virtual int getResizeOrder() const noexcept { return 2; }

    //==============================================================================
    /** The editor keeps a dragged item alive. The end of a drag is reported to ChainEditor::itemMoved(). */
    void setBeingDragged (bool);
    bool isBeingDragged() const noexcept { return beingDragged; }

    bool isBeingDraggedFromChain() const noexcept { return dragOrigin.index >= 0; }

    /** Puts an item that is being dragged back where it came from. */
    void returnToOrigin();

    /** Where the pointer holds the item, as shares of its width and height. */
    juce::Point<float> getGrabProportion() const noexcept { return grabProportion; }

    /** The item as it looks in the chain, translucent, and fading away from where it is held. */
    juce::Image createDragImage();

    /** The component that turns mouse drags into drags of the item. Null for the root and for fixed items. */
    juce::Component* getDragOverlay() const noexcept { return overlay.get(); }

    ChainItemPtr getDraggedItem() override { return shared_from_this(); }
    void returnToPalette (const ChainItemPtr&) override;

    //==============================================================================
    void selectOnClick();

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void resized() override;
    void paintOverChildren (juce::Graphics&) override;

protected:
    virtual void contentAreaChanged() {}
    virtual void dragModeChanged() {}
    virtual void beingDraggedChanged() {}
    virtual void itemDoubleClicked (const juce::MouseEvent&) {}
    virtual void itemMenuRequested() {}

    virtual bool isHovered() const { return isMouseOver (true); }

    void paintButton (juce::Graphics&, bool over, bool down) override;
    virtual void paintItemBackground (juce::Graphics&) {}
    virtual void paintItemLabel (juce::Graphics&, juce::Rectangle<int> area);

    /** With the origin at the corner of the content area. */
    virtual void paintButtonArea (juce::Graphics&, int width, int height);

    /** The frame of the selection, or just outside it the one under the mouse. */
    virtual void paintFrame (juce::Graphics&, juce::Colour, bool outer) const;

    juce::Rectangle<int> getContentArea() const noexcept { return contentArea; }
    bool isPaintingForDragImage() const noexcept { return paintingForDragImage; }

    /** A dragged item leaves only a coloured gap in the chain. */
    bool isPlaceholder() const noexcept { return beingDragged && dragMode == ChainDragMode::inChain; }

private:
    juce::Image paintForDragImage();

    ChainEditor& editor;
    const ChainTypeCode typeCode;
    const ChainItemId itemId;

    ChainDragMode dragMode = ChainDragMode::fixed;
    ChainItemStyle style = ChainItemStyle::contentOnly;
    juce::Rectangle<int> contentArea;

    std::unique_ptr<juce::Component> overlay;
    juce::Point<float> grabProportion { 0.5f, 0.5f };
    bool beingDragged = false, paintingForDragImage = false;
    Place dragOrigin;
};

/** Ends every modal state, but for that of a dialog around the given component. */
void dismissModalComponents (const juce::Component* spared = nullptr);

} // namespace cmn
