#pragma once

#include "ui/chain/ChainItemComp.h"
#include "widgets/IDraggableComponent.h"

namespace cmn
{

class ChainSegment;

/** A row or column of items that the signal passes in order, and the target on which items are dropped.

    It is as long as its items need, unless it is given less room: then the items that do not fit are hidden behind a
    button whose pop-up shows them. Every change of the items sends a change message, on which the whole chain is laid
    out again. An index outside the items stands for the end. Message thread only.
*/
class ChainBranchComp final : public juce::Component,
                              public juce::DragAndDropTarget,
                              public juce::ChangeBroadcaster,
                              public IDraggableComponent
{
public:
    ChainBranchComp (ChainSegment& owner, bool withOptionsButton);

    ChainSegment& getSegment() const noexcept { return segment; }
    ChainEditor& getEditor() const noexcept;
    bool isVertical() const noexcept;
    bool isEditingActive() const noexcept { return editingActive; }
    void setEditingActive (bool);

    const std::vector<ChainItemPtr>& getItems() const noexcept { return items; }
    int getNumItems() const noexcept { return (int) items.size(); }
    int indexOfItem (const ChainItemComp&) const noexcept;

    /** Empty if the editor makes no item of that type. */
    ChainItemPtr insertItem (ChainTypeCode, int index = -1);
    void insertExistingItem (ChainItemPtr, int index = -1);

    /** Empty if it was not in this branch. */
    ChainItemPtr removeItem (const ChainItemComp&);
    void removeAllItems();

    /** Replaces the items by those of ChainEditor::getDefaultItems(). */
    void addDefaultItems();

    /** Places the items, and returns the room that the branch takes. */
    ChainExtent updateAllItemPositions (bool animate);

    /** The most that the branch may take along the chain; without it, it takes all that its items need. */
    void setAvailableLength (std::optional<int> length) noexcept { availableLength = length; }

    /** Shown while some items do not fit; it can be used only while the branch is not being edited. */
    juce::Button& getMissingItemsButton() const noexcept { return *missingItemsButton; }

    /** Lends the items that do not fit to a pop-up, until it closes. */
    void showMissingItemsMenu();

    void setDropHighlight (bool);

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragMove (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override { setDropHighlight (false); }

    void paint (juce::Graphics&) override;
    void resized() override { positionBranchButtons(); }

    // The empty part of a branch is the handle of its splitter.
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent& event) override { mouseEnter (event); }
    void mouseDown (const juce::MouseEvent& event) override { forward (&MouseListener::mouseDown, event); }
    void mouseDrag (const juce::MouseEvent& event) override { forward (&MouseListener::mouseDrag, event); }
    void mouseUp (const juce::MouseEvent& event) override { forward (&MouseListener::mouseUp, event); }
    void mouseDoubleClick (const juce::MouseEvent& event) override
    {
        forward (&MouseListener::mouseDoubleClick, event);
    }

    class MissingItemsComponent;

private:
    using ButtonAction = void (ChainEditor::*) (ChainBranchComp&, juce::Component*);

    void addBranchButton (juce::Button&, ButtonAction);
    void positionBranchButtons();
    int placeMissingItemsButton (ChainExtent, bool itemsAreOffTheEnd);
    void forward (void (MouseListener::*handler) (const juce::MouseEvent&), const juce::MouseEvent&);
    ChainDragMode getItemDragMode() const noexcept;
    int findDropIndex (const ChainItemComp& dragged, juce::Point<int> pointer) const;

    ChainSegment& segment;
    std::vector<ChainItemPtr> items;
    std::unique_ptr<juce::Button> missingItemsButton, addButton, optionsButton;
    std::optional<int> availableLength;
    int endOfItems = 0;
    bool editingActive = false, dropHighlight = false;
};

/** Empty for a drag that does not come from an IChainDragInterface. */
ChainItemPtr findDraggedItem (const juce::DragAndDropTarget::SourceDetails&);

} // namespace cmn
