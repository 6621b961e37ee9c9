#include "widgets/lists/AppListBoxModel.h"

namespace cmn
{

AppListBoxModel::~AppListBoxModel()
{
    detach();
}

void AppListBoxModel::attachTo (AppListBox& list)
{
    detach();
    tracker.list = &list;
    list.getViewport()->addMouseListener (&tracker, true);
    list.setModel (this);
}

void AppListBoxModel::detach()
{
    if (tracker.list == nullptr)
        return;

    tracker.list->getViewport()->removeMouseListener (&tracker);

    if (tracker.list->getModel() == this)
        tracker.list->setModel (nullptr);
}

void AppListBoxModel::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    paintListBoxItem (row, g, width, height, selected, row == tracker.hoveredRow);
}

juce::var AppListBoxModel::getDragSourceDescription (const juce::SparseSet<int>& rows)
{
    const auto allowed = tracker.list != nullptr && (tracker.pressedByMouse || tracker.list->touchDragEnabled)
                         && juce::DragAndDropContainer::findParentDragContainerFor (tracker.list) != nullptr;

    return allowed ? getDragDescription (rows) : juce::var();
}

void AppListBoxModel::PointerTracker::mouseMove (const juce::MouseEvent& event)
{
    const auto position = event.getEventRelativeTo (list).getPosition();
    const auto overRows = list->getViewport()->getViewedComponent()->isParentOf (event.eventComponent);

    setHoveredRow (overRows ? list->getRowContainingPosition (position.x, position.y) : -1);
}

void AppListBoxModel::PointerTracker::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&)
{
    // The rows have moved, and with them the event's own position.
    const auto position = list->getMouseXYRelative();
    setHoveredRow (list->getRowContainingPosition (position.x, position.y));
}

void AppListBoxModel::PointerTracker::setHoveredRow (int row)
{
    if (row == hoveredRow)
        return;

    list->repaintRow (std::exchange (hoveredRow, row));
    list->repaintRow (row);
}

} // namespace cmn
