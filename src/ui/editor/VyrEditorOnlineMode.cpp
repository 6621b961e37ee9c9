#include "ui/editor/VyrEditorManager.h"
#include "ui/editor/VyrEditorToolbar.h"
#include "ui/editor/VyrLeftSideBar.h"

namespace vyr
{

void VyrEditorManager::setEditorMode (int mode, bool)
{
    if (mode == getEditorMode())
        return;

    auto* left = dynamic_cast<VyrLeftSideBar*> (sideParts.leftSideBar.get());

    if (mode == 1)
    {
        if (! makeOnlineBrowser)
            return;

        onlineBrowser = makeOnlineBrowser (*this, currentCell());

        if (onlineBrowser == nullptr)
            return;

        showEditorParts (false);
        addAndMakeVisible (*onlineBrowser);
    }
    else
    {
        // Destroying the browser puts back the cell that was current when it opened.
        removeChildComponent (onlineBrowser.get());
        onlineBrowser.reset();
        showEditorParts (true);

        if (left != nullptr)
            left->showPresetListPage();
    }

    resized();
}

void VyrEditorManager::showEditorParts (bool show)
{
    for (auto* part : { static_cast<juce::Component*> (toolbar.get()), static_cast<juce::Component*> (presetPage.get()),
                        sideParts.infoEditor.get(), sideParts.tempoEditor.get(), sideParts.leftSideBar.get(),
                        sideParts.rightSideBar.get(), sideParts.toolsPanel.get() })
        if (part != nullptr)
            part->setVisible (show);
}

void VyrEditorManager::panelPageChanged (cmn::BaseDockingPanel* panel, int pageIndex)
{
    auto* left = dynamic_cast<VyrLeftSideBar*> (sideParts.leftSideBar.get());

    if (panel != left || left == nullptr || pageIndex != VyrLeftSideBar::onlinePage || getEditorMode() != 0)
        return;

    // Leaving the cell for the browser asks about its unsaved edits first.
    if (makeOnlineBrowser && ! busy && queryClose (false))
        setEditorMode (1, true);
    else
        left->showPresetListPage();
}

bool VyrEditorManager::takeIntoEditSlot (const std::shared_ptr<VyrPresetData>& preset, int originCell)
{
    const auto cell = deviceManager.isDeviceOpen() ? VyrDevice::editSlot : -1;

    if (preset == nullptr || ! undoManager.isEditableCell (cell)
        || ! undoManager.setPresetDataToCellForEditing (cell, preset))
        return false;

    editOriginCell = originCell;
    editSlotPresetPending = true;
    return true;
}

} // namespace vyr
