#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vyr
{

/** The row of a list that a drag is over, which is where a drop would go. Positions are in the coordinates of the
    component that is the drop target, which holds the list. Message thread.
*/
class RowDropTracker
{
public:
    RowDropTracker (const juce::Component& target, juce::ListBox&);

    /** The row under the position, or -1 outside the rows. */
    int getRowAt (juce::Point<int> position) const;

    /** Scrolls the list near its edges, and marks the row under the position when the drag is accepted. */
    void dragMovedTo (juce::Point<int> position, bool accepted, int maxScrollSpeed);

    /** Repaints the list when the row changes. */
    void setDropRow (int);
    int getDropRow() const noexcept { return dropRow; }

    /** The list's own row being dragged, -1 when none. */
    int dragSourceRow = -1;

private:
    const juce::Component& target;
    juce::ListBox& list;
    int dropRow = -1;
};

/** The drop side of a list whose rows take rows of its own and files from outside. Moves of either kind of drag go
    to the RowDropTracker that the subclass makes in its constructor, and drops to droppedAt(). Message thread.
*/
class RowDropTarget : public juce::DragAndDropTarget, public juce::FileDragAndDropTarget
{
public:
    void itemDragEnter (const SourceDetails&) override;
    void itemDragMove (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;

    void fileDragEnter (const juce::StringArray& files, int x, int y) override;
    void fileDragMove (const juce::StringArray& files, int x, int y) override;
    void fileDragExit (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    /** The row being dragged, or -1. */
    int getDragSourceRow() const noexcept { return drops->dragSourceRow; }

    /** The row drawn as where a drop would go, or -1. */
    int getDropRow() const noexcept { return drops->getDropRow(); }

protected:
    /** The position is in the target's coordinates; files is empty for a row of the list. */
    virtual void droppedAt (juce::Point<int> position, const juce::StringArray& files) = 0;

    /** How fast a drag near the list's edges scrolls it, in pixels a step. */
    virtual int getMaxScrollSpeed() const = 0;

    std::unique_ptr<RowDropTracker> drops;
};

/** A row of the preset and impulse lists: its text, dimmed for an empty entry, and the red frame of a drop. */
void paintListRow (juce::Graphics&, juce::Rectangle<int> area, bool selected, bool mouseOver, const juce::String& text,
                   const juce::Font&, bool used, juce::uint8 unusedAlpha, bool isDropRow);

/** The menu button at the right end of a row, as high as two lines of the list's font at most. */
juce::Rectangle<int> getRowMenuButtonBounds (juce::Rectangle<int> rowArea, const juce::Font&);

/** The height of a row in a list of the font. */
int getListRowHeight (const juce::Font&);

/** The list font: the base font, a little larger. */
juce::Font getListFont();

/** Opens an editor of the text over the row. Return hands the text to onCommit; Escape, a click elsewhere and the
    loss of the focus keep the old one. */
void showRowRenameEditor (juce::ListBox&, int row, const juce::String& text, const juce::Font&,
                          std::function<void (const juce::String&)> onCommit);

} // namespace vyr
