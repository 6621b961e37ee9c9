#include "ui/editor/ListRowSupport.h"

#include "widgets/ComponentUtils.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace vyr
{

namespace
{
constexpr int autoRepeatMs = 100, autoScrollBorder = 20;

/** Ends its modal state with 1 for Return and 0 for anything that leaves it. */
class RenameEditor final : public juce::TextEditor
{
public:
    void inputAttemptWhenModal() override { exitModalState (0); }
    void returnPressed() override { exitModalState (1); }
    void escapePressed() override { exitModalState (0); }
    void focusLost (FocusChangeType) override { exitModalState (0); }
};

/** Owns the editor, and is deleted by the modal manager when the editor's modal state has ended. */
class RenameItemCallback final : public juce::ModalComponentManager::Callback
{
public:
    RenameItemCallback (juce::ListBox& list, juce::Rectangle<int> bounds, const juce::String& text,
                        const juce::Font& font, std::function<void (const juce::String&)> commit)
        : onCommit (std::move (commit))
    {
        editor.setMultiLine (false);
        editor.setSelectAllWhenFocused (true);
        editor.setFont (font);
        editor.setText (text, false);
        editor.setBounds (bounds);
        list.addAndMakeVisible (editor);
    }

    void start() { editor.enterModalState (true, this, false); }

    void modalStateFinished (int result) override
    {
        if (auto* list = editor.getParentComponent())
            cmn::giveKeysBackAfterField (*list);

        if (result != 0 && onCommit != nullptr)
            juce::MessageManager::callAsync ([commit = onCommit, text = editor.getText()] { commit (text); });
    }

private:
    RenameEditor editor;
    std::function<void (const juce::String&)> onCommit;
};
} // namespace

//==============================================================================
void RowDropTarget::itemDragEnter (const SourceDetails& details)
{
    itemDragMove (details);
}

void RowDropTarget::itemDragMove (const SourceDetails& details)
{
    drops->dragMovedTo (details.localPosition, isInterestedInDragSource (details), getMaxScrollSpeed());
}

void RowDropTarget::itemDragExit (const SourceDetails&)
{
    drops->setDropRow (-1);
}

void RowDropTarget::itemDropped (const SourceDetails& details)
{
    droppedAt (details.localPosition, {});
}

void RowDropTarget::fileDragEnter (const juce::StringArray& files, int x, int y)
{
    fileDragMove (files, x, y);
}

void RowDropTarget::fileDragMove (const juce::StringArray& files, int x, int y)
{
    drops->dragMovedTo ({ x, y }, isInterestedInFileDrag (files), getMaxScrollSpeed());
}

void RowDropTarget::fileDragExit (const juce::StringArray&)
{
    drops->setDropRow (-1);
}

void RowDropTarget::filesDropped (const juce::StringArray& files, int x, int y)
{
    droppedAt ({ x, y }, files);
}

//==============================================================================
RowDropTracker::RowDropTracker (const juce::Component& dropTarget, juce::ListBox& listBox)
    : target (dropTarget),
      list (listBox)
{
}

int RowDropTracker::getRowAt (juce::Point<int> position) const
{
    const auto* viewport = list.getViewport();
    const auto inList = list.getLocalPoint (&target, position);

    if (viewport == nullptr || ! list.getLocalBounds().contains (inList)
        || inList.x - viewport->getX() >= viewport->getViewWidth() || list.getRowHeight() <= 0)
        return -1;

    const auto row = (inList.y + viewport->getViewPositionY() - viewport->getY()) / list.getRowHeight();
    const auto numRows = list.getModel() != nullptr ? list.getModel()->getNumRows() : 0;
    return juce::isPositiveAndBelow (row, numRows) ? row : -1;
}

void RowDropTracker::dragMovedTo (juce::Point<int> position, bool accepted, int maxScrollSpeed)
{
    juce::Desktop::getInstance().beginDragAutoRepeat (autoRepeatMs);

    if (auto* viewport = list.getViewport())
    {
        const auto inViewport = viewport->getLocalPoint (&target, position);
        viewport->autoScroll (inViewport.x, inViewport.y, autoScrollBorder, maxScrollSpeed);
    }

    setDropRow (accepted ? getRowAt (position) : -1);
}

void RowDropTracker::setDropRow (int row)
{
    if (std::exchange (dropRow, row) != row)
        list.repaint();
}

//==============================================================================
void paintListRow (juce::Graphics& g, juce::Rectangle<int> area, bool selected, bool mouseOver,
                   const juce::String& text, const juce::Font& font, bool used, juce::uint8 unusedAlpha, bool isDropRow)
{
    constexpr int textInset = 4, frameInset = 2;
    constexpr float frameThickness = 2.0f;
    const auto& look = cmn::currentLookAndFeel();

    look.fillItemBackground (g, area, selected, mouseOver);

    g.setColour (used ? look.textColour : look.textColour.withAlpha (unusedAlpha));
    g.setFont (font);
    g.drawText (text, area.reduced (textInset, 0), juce::Justification::centredLeft, true);

    if (isDropRow)
    {
        g.setColour (juce::Colour (0xbfff0000));
        g.drawRect (area.reduced (frameInset).toFloat(), frameThickness);
    }
}

juce::Rectangle<int> getRowMenuButtonBounds (juce::Rectangle<int> row, const juce::Font& font)
{
    constexpr int margin = 2;
    const auto depth = std::min (row.getHeight(), juce::roundToInt (2.0f * font.getHeight()));
    const auto width = std::min (row.getWidth(), depth);

    return { row.getRight() - width + margin, row.getY() + (row.getHeight() - depth) / 2 + margin,
             std::max (0, width - 2 * margin), std::max (0, depth - 2 * margin) };
}

int getListRowHeight (const juce::Font& font)
{
    constexpr float linesPerRow = 1.8f;
    return std::max (1, juce::roundToInt (linesPerRow * font.getHeight()));
}

juce::Font getListFont()
{
    constexpr float enlargement = 1.1f;
    const auto& base = cmn::currentLookAndFeel().baseFont;
    return base.withHeight (base.getHeight() * enlargement);
}

void showRowRenameEditor (juce::ListBox& list, int row, const juce::String& text, const juce::Font& font,
                          std::function<void (const juce::String&)> onCommit)
{
    const auto* viewport = list.getViewport();
    const auto rowHeight = list.getRowHeight();
    const juce::Rectangle bounds (viewport->getX() + 1,
                                  row * rowHeight + viewport->getY() - viewport->getViewPositionY() + 1,
                                  std::max (0, viewport->getViewWidth() - 2), std::max (0, rowHeight - 2));

    // The modal manager deletes the callback, and with it the editor.
    (new RenameItemCallback (list, bounds, text, font, std::move (onCommit)))->start();
}

} // namespace vyr
