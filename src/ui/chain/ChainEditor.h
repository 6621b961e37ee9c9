#pragma once

#include "ui/chain/ChainSegment.h"

namespace cmn
{

class ChainViewport;
class ChainZoomRow;

/** Called on the message thread. */
class ChainEditorListener
{
public:
    virtual ~ChainEditorListener() = default;

    virtual void chainZoomChanged (ChainEditor*) {}
    virtual void chainSelectionChanged (ChainEditor*) {}
    virtual void chainContentChanged (ChainEditor*) {}
};

/** Shows a signal chain as a tree of items and splitters, and lets the user edit it by dragging.

    Whatever a product decides is asked through the hooks, whose defaults make a small generic editor. The owner calls
    buildChainView() before anything that concerns items. Message thread only.
*/
class ChainEditor : public juce::Component, public juce::DragAndDropContainer, public juce::DragAndDropTarget
{
public:
    static constexpr ChainItemId rootItemId = 1;

    explicit ChainEditor (juce::String descriptionOfDrags = "_chainItem_");
    ~ChainEditor() override;

    /** Makes an empty chain, the view around it and the editor's own buttons. */
    virtual void buildChainView();

    ChainSegment& getRootSegment() const noexcept { return *rootSegment; }
    ChainBranchComp& getRootBranch() const noexcept { return *rootSegment->getBranches().getFirst(); }
    juce::Viewport* getViewport() const noexcept;

    void setVerticalLayout (bool);
    bool isVerticalLayout() const noexcept { return verticalLayout; }
    void setItemStyle (ChainItemStyle);
    ChainItemStyle getItemStyle() const noexcept { return itemStyle; }
    void setEditable (bool);
    bool isEditable() const noexcept { return editable; }

    /** Around the chain, in pixels that do not zoom. */
    juce::BorderSize<int> getMargins() const noexcept { return margins; }

    void relayoutChain();

    /** How long the root may be, in the chain's own pixels, to fit the view at the zoom. Nothing while the chain is
        being edited: then all its items stay within reach of a drag, and the view scrolls. */
    std::optional<int> getRoomAlongChain() const;

    //==============================================================================
    /** See ChainSegment::getAllItems(). Indices count in this list, with the segments if they can be selected. */
    std::vector<ChainItemPtr> getAllItems (bool withSegments) const;
    ChainItemPtr findItemById (ChainItemId) const;
    int indexOfItem (const ChainItemComp&) const;

    /** Takes the item out of its branch, without telling the listeners. */
    void removeItem (const ChainItemComp&);

    // An index or id that no item has clears the selection.
    void setSelectedIndex (int index, juce::NotificationType);
    void selectItemById (ChainItemId, juce::NotificationType);

    int getSelectedIndex() const noexcept { return selectedIndex; }
    ChainItemId getSelectedItemId() const noexcept { return selectedItemId; }
    ChainItemPtr getSelectedItem() const { return findItemById (selectedItemId); }

    /** After an edit: follows the selected item, or selects the one before it if it has gone, or the last if there was
        none. The listeners are not told. */
    void revalidateSelection();

    //==============================================================================
    /** Rounded to a whole percentage within the limits. */
    void setZoom (float newZoom, ChainEditorListener* excluded = nullptr);
    float getZoom() const noexcept { return (float) zoomPercent / 100.0f; }

    void zoomToFit (bool fitWidthToo);
    void updateZoomToFit() { zoomToFit (false); }

    /** Sideways only. */
    void scrollToItem (const ChainItemPtr&);
    void scrollToSelectedItem() { scrollToItem (getSelectedItem()); }

    /** Taken before the chain is rebuilt or resized, and restored afterwards. */
    class ViewPosition
    {
    public:
        ViewPosition (ChainEditor&, bool shouldFollowSelection);
        void restoreViewPosition() const;

    private:
        ChainEditor& editor;
        const bool followSelection;
        std::optional<juce::Point<int>> position;
    };

    //==============================================================================
    void addListener (ChainEditorListener* listener) { listeners.add (listener); }
    void removeListener (ChainEditorListener* listener) { listeners.remove (listener); }

    /** Posts ChainEditorListener::chainContentChanged(). */
    void notifyChainChanged() { post (&ChainEditorListener::chainContentChanged); }

    //==============================================================================
    /** What the drags of this editor's items carry, and all that its branches accept. */
    const juce::String& getDragDescription() const noexcept { return dragDescription; }

    // Called by the item.
    void itemDragStarted (ChainItemPtr item) { draggedItem = std::move (item); }
    void itemDragEnded (const ChainItemComp::Place& origin);

    /** The item that would be removed if it were let go now, or null. */
    void setDragOutItem (ChainItemComp*);
    ChainItemComp* getDragOutItem() const noexcept { return dragOutItem; }

    bool isInterestedInDragSource (const SourceDetails& details) override
    {
        return details.description == dragDescription;
    }
    void itemDragMove (const SourceDetails& details) override { dragAutoScroll (details); }
    void itemDropped (const SourceDetails&) override { repaint(); }

    void paint (juce::Graphics& g) override { g.fillAll (getBackgroundColour()); }
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    void lookAndFeelChanged() override { relayoutChain(); }
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    //==============================================================================
    // Hooks: the items.

    /** One for a drop is made to be shown on a palette. Empty if there is no such type. */
    virtual ChainItemPtr createChainItem (ChainTypeCode, bool forDrop);
    virtual std::vector<ChainTypeCode> getDefaultItems() const { return {}; }
    virtual std::vector<ChainTypeCode> getPaletteItemTypes() const;
    virtual void resetChain();
    virtual bool canSelectSegments() const { return true; }

    // Hooks: sizes and colours.

    static int getItemUnit();
    virtual ChainExtent getItemSize (bool vertical) const;

    /** The room between an item's edge and its content. */
    virtual int getItemCornerSize() const;
    virtual int getBranchButtonSize() const;
    virtual ChainItemStyle getDropItemStyle() const { return ChainItemStyle::contentAndLabel; }
    virtual juce::Colour getBackgroundColour() const;
    virtual juce::Colour getConnectorColour (bool highlighted) const;
    virtual float getConnectorThickness (bool highlighted) const;
    virtual juce::Colour getSelectionColour() const;
    virtual float getSelectionThickness() const;
    virtual bool centreAlongChainAxis() const { return false; }
    virtual int getMinZoomPercent() const { return 25; }
    virtual int getMaxZoomPercent() const { return 200; }

    // Hooks: buttons, menus and the palette.

    virtual bool hasAddElementButton() const { return true; }
    virtual bool hasResetButton() const { return true; }
    virtual bool hasZoomControls() const { return true; }
    virtual bool branchesHaveAddButton() const { return true; }
    virtual bool splitterBranchesHaveOptionsButton() const { return true; }
    virtual std::unique_ptr<juce::Button> createBranchAddButton();
    virtual std::unique_ptr<juce::Button> createBranchOptionsButton();
    virtual juce::String getAddItemTooltip() const { return TRANS ("Add new chain intem"); }
    virtual juce::String getBranchOptionsTooltip() const { return TRANS ("Branch options"); }
    virtual void showAddElementMenu (ChainBranchComp&, juce::Component* anchor);
    virtual void branchOptionsClicked (ChainBranchComp&, juce::Component* /*button*/) {}
    virtual std::unique_ptr<juce::Component> createItemsPalette();
    virtual void showItemsPalette (const juce::String& title, bool pointAtEditor);

    // Hooks: dragging.

    virtual bool canDropOnBranch (const ChainBranchComp&, const ChainItemComp&) const { return true; }

    /** Without one, the index follows the pointer. */
    virtual std::optional<int> getForcedDropIndex (const ChainBranchComp&, const ChainItemComp&) const { return {}; }

    /** Scrolls for as long as the pointer stays near an edge. */
    virtual void dragAutoScroll (const SourceDetails&);

    /** An item has been added (from nowhere), moved, or removed (to nowhere). */
    virtual void itemMoved (ChainItemComp&, const ChainItemComp::Place& /*from*/, const ChainItemComp::Place& /*to*/) {}
    virtual void paintDragOutItem (juce::Graphics&, const ChainItemComp&) {}

protected:
    /** Gives a new item the style and drag mode of the chain, or of a palette. */
    ChainItemPtr prepareItem (ChainItemPtr, bool forDrop) const;

    /** At the anchor, or without one at the mouse. */
    static juce::PopupMenu::Options getMenuOptions (const juce::Component* anchor);

    /** Before the items are replaced: one of them that is being dragged must not land among the new ones. */
    void abandonDragFromChain();

    void dragOperationEnded (const SourceDetails&) override;

    juce::BorderSize<int> margins { 20, 4, 4, 4 };

private:
    using Notification = void (ChainEditorListener::*) (ChainEditor*);

    std::vector<ChainItemPtr> getSelectableItems() const { return getAllItems (canSelectSegments()); }
    void post (Notification, ChainEditorListener* excluded = nullptr);
    std::unique_ptr<juce::Button> makeCornerButton (int iconId, const juce::String& tooltip, std::function<void()>);
    void paintScrollShadows (juce::Graphics&) const;
    void stepAutoScroll();

    const juce::String dragDescription;
    ChainItemStyle itemStyle = ChainItemStyle::contentOnly;
    bool verticalLayout = false, editable = false, forwardingWheel = false, autoScrollDue = false;
    int zoomPercent = 100;

    ChainItemId lastItemId = rootItemId + 1, selectedItemId = 0;
    int selectedIndex = -1;

    juce::ListenerList<ChainEditorListener> listeners;
    std::shared_ptr<ChainSegment> rootSegment;
    std::unique_ptr<ChainViewport> viewport;
    std::unique_ptr<ChainZoomRow> zoomRow;
    std::unique_ptr<juce::Button> addElementButton, resetButton;
    SafePointer<juce::Component> paletteDialog;

    ChainItemPtr draggedItem, droppedItem;
    SafePointer<ChainItemComp> dragOutItem;
};

} // namespace cmn
