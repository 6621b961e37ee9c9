#pragma once

#include "widgets/lists/BouncingViewportAttachment.h"

namespace cmn
{

/** A list box that springs back from its ends and repaints when the focus comes or goes. */
class AppListBox : public juce::ListBox
{
public:
    /** Selects just this row, or none if there is no such row, without scrolling. Always tells the model. */
    void setSelectedRow (int row)
    {
        juce::SparseSet<int> rows;

        if (row >= 0)
            rows.addRange ({ row, row + 1 });

        setSelectedRows (rows);
    }

    /** Whether a finger or a pen may drag rows away. It takes an AppListBoxModel to obey this. */
    bool touchDragEnabled = true;

    void focusGained (FocusChangeType) override { repaint(); }
    void focusLost (FocusChangeType) override { repaint(); }

private:
    BouncingViewportAttachment bounce { *getViewport() };
};

} // namespace cmn
