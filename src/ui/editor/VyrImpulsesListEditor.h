#pragma once

#include "ui/chain/ChainItemComp.h"
#include "ui/editor/ListRowSupport.h"
#include "ui/editor/VyrBaseEditor.h"
#include "ui/editor/VyrSideEditorHost.h"
#include "widgets/controls/AppToolbar.h"
#include "widgets/lists/ListBoxModelWithMenuButton.h"

namespace vyr
{

/** The 100 slots of the user impulse library. A slot is filled from a file chosen or dropped on its row, renamed in
    place, emptied, swapped with another by dragging its row onto it, or dragged into the chain as an impulse loader
    bound to it. Nothing here is undoable. Message thread only.
*/
class VyrImpulsesListEditor : public VyrBaseEditor,
                              public juce::DragAndDropContainer,
                              public RowDropTarget,
                              public cmn::ListBoxModelWithMenuButton,
                              private juce::Button::Listener,
                              private juce::ChangeListener
{
public:
    static constexpr int numRows = 100;

    /** What a button, the row menu or a double click asks for. */
    enum Action
    {
        importAction = 2,
        renameAction = 6,
        deleteAction = 7
    };

    explicit VyrImpulsesListEditor (VyrSideEditorHost&);
    ~VyrImpulsesListEditor() override;

    juce::String getTitle() const override;
    void buildControls() override;

    int getCurrentRow() const noexcept { return selectedRow; }
    void setCurrentRow (int row, bool notify);
    void updateButtons (int row);

    /** Carried out on a later turn of the message loop, if the list still exists. */
    void postAction (int row, int action);

    /** Null anchors the menu at the mouse. */
    void showImpulseMenu (juce::Component* anchor);

    juce::ListBox& getListBox() noexcept;

    /** The tile that a drag of a row offers to the chain, or null. */
    cmn::ChainItemComp* getDragTile() const;

    //==============================================================================
    int getNumRows() override { return numRows; }
    using ListBoxModelWithMenuButton::paintListBoxItem;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected, bool mouseOver) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;
    void backgroundClicked (const juce::MouseEvent&) override;
    void listBoxItemDoubleClicked (int row, const juce::MouseEvent&) override;
    void selectedRowsChanged (int lastRowSelected) override;
    juce::var getDragDescription (const juce::SparseSet<int>& rows) override;
    juce::Rectangle<int> getMenuButtonBounds (juce::Rectangle<int> rowArea) const override;
    void showRowMenu (int row, juce::Component::SafePointer<juce::Component> rowComponent) override;

    //==============================================================================
    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    bool isInterestedInFileDrag (const juce::StringArray& files) override;

    void paint (juce::Graphics&) override;
    void resized() override;

protected:
    void dragOperationStarted (const SourceDetails&) override;
    void dragOperationEnded (const SourceDetails&) override;
    bool shouldDropFilesWhenDraggedExternally (const SourceDetails&, juce::StringArray&, bool&) override
    {
        return false;
    }

private:
    class ImpulseListBox;

    void buttonClicked (juce::Button*) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void performAction (int row, int action);
    void renameSlot (int row);
    bool holdsImpulse (int row) const;
    void droppedAt (juce::Point<int> position, const juce::StringArray& files) override;
    int getMaxScrollSpeed() const override;

    VyrSideEditorHost& view;
    const std::shared_ptr<VyrDevice> device;
    const juce::Font listFont;
    std::unique_ptr<cmn::AppToolbar> toolbar;
    std::unique_ptr<ImpulseListBox> listBox;
    int selectedRow = -1;
    juce::Component *importButton = nullptr, *renameButton = nullptr, *deleteButton = nullptr;
    const juce::String importText, renameText, deleteText;

    JUCE_DECLARE_WEAK_REFERENCEABLE (VyrImpulsesListEditor)
};

} // namespace vyr
