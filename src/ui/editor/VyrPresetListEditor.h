#pragma once

#include "ui/editor/ListRowSupport.h"
#include "ui/editor/VyrBaseEditor.h"
#include "ui/editor/VyrSideEditorHost.h"
#include "widgets/controls/AppToolbar.h"
#include "widgets/lists/ListBoxModelWithMenuButton.h"

namespace vyr
{

/** The device's 128 preset cells, with the preset commands above them.

    Choosing a row tells the Listener, a moment after the selection has come to rest, or at once for a right click,
    whose menu then acts on that row; the editor view decides whether the cell may change. A row is renamed in place,
   dragged onto another row to move its preset, or out of the program as a preset file; a preset file dropped on a row
   is imported into that cell. Message thread only.
*/
class VyrPresetListEditor : public VyrBaseEditor,
                            public juce::DragAndDropContainer,
                            public RowDropTarget,
                            public cmn::ListBoxModelWithMenuButton,
                            private juce::Button::Listener,
                            private juce::Timer
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** The user chose the cell, or -1 for none. */
        virtual void presetCellSelected (int cell) = 0;
    };

    static constexpr int numRows = 128;

    VyrPresetListEditor (VyrSideEditorHost&, VyrDeviceManager&);
    ~VyrPresetListEditor() override;

    juce::String getTitle() const override;
    void buildControls() override;

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    static int getRowHeight();

    int getCurrentCell() const noexcept { return selectedCell; }

    /** Selects the cell's row, or none for a cell that has no row. Without notify nobody hears of it. */
    void setCurrentCell (int cell, bool notify);

    void updateButtons (int row);

    /** Opens the in-place editor over the row. */
    void renameCell (int row);

    juce::ListBox& getListBox() noexcept;

    //==============================================================================
    int getNumRows() override { return numRows; }
    using ListBoxModelWithMenuButton::paintListBoxItem;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected, bool mouseOver) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;
    void backgroundClicked (const juce::MouseEvent&) override;
    void listBoxItemDoubleClicked (int row, const juce::MouseEvent&) override;
    void selectedRowsChanged (int lastRowSelected) override;
    juce::var getDragDescription (const juce::SparseSet<int>& rows) override;
    juce::String getTooltipForRow (int row) override;
    juce::Rectangle<int> getMenuButtonBounds (juce::Rectangle<int> rowArea) const override;
    void showRowMenu (int row, juce::Component::SafePointer<juce::Component> rowComponent) override;

    //==============================================================================
    bool isInterestedInDragSource (const SourceDetails&) override;
    bool isInterestedInFileDrag (const juce::StringArray& files) override;

    void paint (juce::Graphics&) override;
    void resized() override;

protected:
    void dragOperationStarted (const SourceDetails&) override;
    void dragOperationEnded (const SourceDetails&) override;
    bool shouldDropFilesWhenDraggedExternally (const SourceDetails&, juce::StringArray& files,
                                               bool& canMoveFiles) override;

private:
    class PresetListBox;

    void buttonClicked (juce::Button*) override;
    void timerCallback() override;
    void notifySelection();
    void scrollToCurrentCell();
    void showPresetMenu (juce::Component* anchor);
    void droppedAt (juce::Point<int> position, const juce::StringArray& files) override;
    int getMaxScrollSpeed() const override;
    void deleteDragFile();

    VyrSideEditorHost& view;
    const juce::Font listFont;
    juce::File dragFile;
    std::unique_ptr<cmn::AppToolbar> toolbar;
    std::unique_ptr<PresetListBox> listBox;
    int selectedCell = -1, notifiedCell = -1;
    int pressedRow = -1; ///< by the first click of the latest run of clicks
    juce::Component *exportButton = nullptr, *importButton = nullptr, *cutButton = nullptr, *copyButton = nullptr,
                    *pasteButton = nullptr, *clearButton = nullptr;
    juce::ListenerList<Listener> listeners;

    JUCE_DECLARE_WEAK_REFERENCEABLE (VyrPresetListEditor)
};

} // namespace vyr
