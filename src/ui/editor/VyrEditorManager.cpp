#include "ui/editor/VyrEditorManager.h"

#include "app/AppBase.h"
#include "app/BaseDockingPanel.h"
#include "ui/editor/PresetReport.h"
#include "ui/editor/VyrEditorToolbar.h"
#include "ui/mainwindow/VyrClientWnd.h"
#include "widgets/dialogs/ModalDialog.h"

namespace vyr
{

namespace
{
constexpr ChangeFlags allFlags = ~ChangeFlags (0);
constexpr ChangeFlags cellFlags =
    ChangeFlag::structure | ChangeFlag::chainSelection | ChangeFlag::name | ChangeFlag::description | ChangeFlag::tempo;
constexpr ChangeFlags refreshFlags = ChangeFlag::onOff | ChangeFlag::value | ChangeFlag::assignments;
} // namespace

VyrEditorManager::VyrEditorManager (VyrDeviceManager& manager, bool readOnly,
                                    std::shared_ptr<EditorTransport> transportToShow)
    : deviceManager (manager),
      transport (std::move (transportToShow))
{
    if (auto device = deviceManager.getDevice())
        document = std::move (device);

    toolbar = std::make_unique<VyrEditorToolbar> (deviceManager, undoManager, transport.get());
    addAndMakeVisible (*toolbar);

    presetPage = std::make_unique<VyrPresetEffectsEditor> (deviceManager, readOnly, transport.get());
    presetPage->buildControls();
    addAndMakeVisible (*presetPage);
    presetPage->addListener (this);

    if (auto* files = getFileManager())
        files->addListener (this);

    setOpaque (true);
    measureMinimumSizes();

    if (deviceManager.isDeviceOpen())
        deviceManager.notifyDeviceChanged (allFlags, nullptr);

    deviceManager.addListener (this);
}

VyrEditorManager::~VyrEditorManager()
{
    // The browser puts the cell back while the parts it works with still exist.
    onlineBrowser.reset();
    deviceManager.removeListener (this);

    if (auto* files = getFileManager())
        files->removeListener (this);

    presetPage->removeListener (this);
    listenToSideBars (false);
    cmn::ModalDialog::deleteAll (this);
}

VyrFileManager* VyrEditorManager::getFileManager() const
{
    const auto device = deviceManager.getDevice();
    return device != nullptr ? &device->getFileManager() : nullptr;
}

void VyrEditorManager::setSideParts (SideParts parts)
{
    for (const auto& part : { sideParts.infoEditor, sideParts.tempoEditor, sideParts.leftSideBar,
                              sideParts.rightSideBar, sideParts.toolsPanel })
        if (part != nullptr)
            removeChildComponent (part.get());

    listenToSideBars (false);
    sideParts = std::move (parts);
    listenToSideBars (true);

    for (const auto& part : { sideParts.infoEditor, sideParts.tempoEditor, sideParts.leftSideBar,
                              sideParts.rightSideBar, sideParts.toolsPanel })
        if (part != nullptr)
            addAndMakeVisible (*part);

    lastContentArea = {};
    resized();
}

void VyrEditorManager::listenToSideBars (bool listen)
{
    // The side bars tell of their new widths before they take them; the tools panel follows the view's height only.
    for (const auto& part : { sideParts.leftSideBar, sideParts.rightSideBar })
        if (auto* bar = dynamic_cast<cmn::BaseDockingPanel*> (part.get()))
        {
            if (listen)
                bar->addListener (this);
            else
                bar->removeListener (this);
        }
}

//==============================================================================
void VyrEditorManager::paint (juce::Graphics& g)
{
    g.fillAll (cmn::currentLookAndFeel().windowBackgroundColour);
}

void VyrEditorManager::paintOverChildren (juce::Graphics& g)
{
    if (dragOver && deviceManager.isDeviceOpen())
    {
        g.setColour (juce::Colours::red.darker (0.4f));
        g.drawRect (getLocalBounds(), 4);
    }
}

void VyrEditorManager::resized()
{
    const juce::ScopedValueSetter<bool> laying (layingOut, true);
    auto area = getLocalBounds();

    if (onlineBrowser != nullptr)
    {
        onlineBrowser->setBounds (area);
        return;
    }

    if (toolbar->isVisible())
        toolbar->setBounds (area.removeFromTop (std::min (cmn::textHeightUnits (2.6f), area.getHeight())));

    if (area != std::exchange (lastContentArea, area))
        updateSideBarsMode();

    if (const auto& tools = sideParts.toolsPanel)
        layOutSidePart (*tools, area, cmn::BaseDockingPanel::Side::bottom);

    // Side bars laid over the page stay below the preset's strip, so that they never hide its name.
    const auto isLaidOver = [] (const std::shared_ptr<juce::Component>& part)
    {
        auto* dock = dynamic_cast<cmn::BaseDockingPanel*> (part.get());
        return dock != nullptr && dock->isAutoHide();
    };

    const std::pair<const std::shared_ptr<juce::Component>&, cmn::BaseDockingPanel::Side> sideBars[] {
        { sideParts.leftSideBar, cmn::BaseDockingPanel::Side::left },
        { sideParts.rightSideBar, cmn::BaseDockingPanel::Side::right },
    };

    for (const auto& [bar, side] : sideBars)
        if (bar != nullptr && ! isLaidOver (bar))
            layOutSidePart (*bar, area, side);

    if (const auto strip = sideParts.stripHeight; strip > 0)
    {
        auto top = area.removeFromTop (std::min (strip, area.getHeight()));

        if (const auto& tempo = sideParts.tempoEditor)
            tempo->setBounds (top.removeFromRight (std::min (sideParts.tempoWidth, top.getWidth())));

        if (const auto& info = sideParts.infoEditor)
            info->setBounds (top);
    }

    for (const auto& [bar, side] : sideBars)
        if (bar != nullptr && isLaidOver (bar))
            layOutSidePart (*bar, area, side);

    presetPage->setBounds (area);
}

void VyrEditorManager::layOutSidePart (juce::Component& part, juce::Rectangle<int>& area,
                                       cmn::BaseDockingPanel::Side side)
{
    using Side = cmn::BaseDockingPanel::Side;
    const auto current = side == Side::bottom ? part.getHeight() : part.getWidth();
    auto* dock = dynamic_cast<cmn::BaseDockingPanel*> (&part);

    // A panel that slides, or changes its state, keeps the size that it has reached; otherwise it gets its whole
    // thickness back, which a small or empty view may have taken from it. A plain part keeps the size it comes with.
    auto size = current;

    if (dock != nullptr && ! followingChild)
        size = dock->isCollapsed() ? cmn::BaseDockingPanel::getCollapsedThickness() : dock->getThickness();

    // Laid over the page, a panel takes only its tab strip from the area.
    if (dock != nullptr && dock->isAutoHide())
    {
        dock->layoutInArea (area, size);
        dock->toFront (false);
        return;
    }

    part.setBounds (side == Side::bottom ? area.removeFromBottom (std::min (size, area.getHeight()))
                    : side == Side::left ? area.removeFromLeft (std::min (size, area.getWidth()))
                                         : area.removeFromRight (std::min (size, area.getWidth())));
}

void VyrEditorManager::childBoundsChanged (juce::Component* child)
{
    // The docking panels change their own sizes as they collapse and expand, and the page follows them.
    if (layingOut || child == nullptr)
        return;

    if (child == sideParts.toolsPanel.get() || child == sideParts.leftSideBar.get()
        || child == sideParts.rightSideBar.get())
    {
        const juce::ScopedValueSetter<bool> following (followingChild, true);
        resized();
    }
}

void VyrEditorManager::lookAndFeelChanged()
{
    measureMinimumSizes();
}

void VyrEditorManager::measureMinimumSizes()
{
    // 720 pixels at the default look's 13-pixel character width. The first window is at most 800 pixels high, which
    // leaves the view some 41 lines: the tools stay docked there, under a page that docks its parameters instead,
    // and only a window near the smallest lays them over the page.
    minimumCentreWidth = cmn::charWidthUnits (720.0f / 13.0f);
    minimumViewHeight = cmn::textHeightUnits (36.0f);
}

void VyrEditorManager::updateSideBarsMode (cmn::BaseDockingPanel* changing, int newSize)
{
    auto* left = dynamic_cast<cmn::BaseDockingPanel*> (sideParts.leftSideBar.get());
    auto* right = dynamic_cast<cmn::BaseDockingPanel*> (sideParts.rightSideBar.get());

    // What a bar would take from the page were it docked beside it. A bar laid over the page counts with its open
    // width too, so that a window between the two widths does not switch the mode back and forth at every step.
    const auto wouldTake = [&] (cmn::BaseDockingPanel* bar)
    {
        if (bar == nullptr)
            return 0;

        if (bar == changing)
            return newSize;

        return bar->isCollapsed() ? cmn::BaseDockingPanel::getCollapsedThickness() : bar->getThickness();
    };

    const auto narrow = getWidth() - wouldTake (left) - wouldTake (right) < minimumCentreWidth;

    for (auto* bar : { left, right })
        if (bar != nullptr)
            bar->setAutoHide (narrow);

    if (auto* tools = dynamic_cast<cmn::BaseDockingPanel*> (sideParts.toolsPanel.get()))
        tools->setAutoHide (getHeight() < minimumViewHeight);
}

void VyrEditorManager::panelBoundsChanging (cmn::BaseDockingPanel* panel, const juce::Rectangle<int>& newBounds, bool)
{
    if (panel != nullptr && panel->getSide() != cmn::BaseDockingPanel::Side::bottom)
        updateSideBarsMode (panel, newBounds.getWidth());
}

bool VyrEditorManager::keyPressed (const juce::KeyPress& key)
{
    const auto& tools = sideParts.toolsPanel;
    const auto code = key.getKeyCode();
    const auto isToolKey = code == juce::KeyPress::spaceKey || code == juce::KeyPress::playKey
                           || code == juce::KeyPress::stopKey || code == juce::KeyPress::fastForwardKey
                           || code == juce::KeyPress::rewindKey;
    return isToolKey && tools != nullptr && tools->isShowing() && tools->keyPressed (key);
}

//==============================================================================
void VyrEditorManager::presetChanged (VyrDeviceManager&, ChangeFlags flags)
{
    if ((flags & (ChangeFlag::cellSelected | ChangeFlag::structure)) != 0)
    {
        changed = true;
        setChanged (false);
    }

    pendingFlags |= flags;
    triggerAsyncUpdate();
}

void VyrEditorManager::handleAsyncUpdate()
{
    updateFromDevice (std::exchange (pendingFlags, 0));
}

void VyrEditorManager::presetEdited (ChangeFlags flags)
{
    // Every action that applied something marks the cell changed; whether there is anything to save is the undo
    // manager's count, which the toolbar and the save question read.
    updateFromDevice (flags);
    setChanged (true);
}

void VyrEditorManager::updateFromDevice (ChangeFlags flags)
{
    const auto edited = deviceManager.getEditPreset();

    if (edited == nullptr)
        return;

    const auto copy = edited->clone();
    const auto cell = currentCell();

    if ((flags & ChangeFlag::cellSelected) != 0)
    {
        shownCell = cell;

        if (sideParts.selectListRow)
            sideParts.selectListRow (cell);

        flags |= cellFlags;
    }

    if ((flags & (ChangeFlag::chainSelection | ChangeFlag::structure)) != 0)
    {
        presetPage->effectChanged (copy, flags);
        repaint();
    }
    else if ((flags & refreshFlags) != 0)
    {
        presetPage->refreshFromPreset (copy, flags);
    }

    if ((flags & (ChangeFlag::name | ChangeFlag::description | ChangeFlag::tempo)) != 0)
        if (sideParts.showPreset)
            sideParts.showPreset (*copy, flags);
}

//==============================================================================
void VyrEditorManager::setChanged (bool isChanged)
{
    if (! isChanged)
    {
        undoManager.clearUndoHistory();

        if (changed || baseline == nullptr)
            takeBaselineSnapshot (currentCell());
    }

    if (std::exchange (changed, isChanged) != isChanged)
        if (auto* window = findParentComponentOfClass<VyrClientWnd>())
            window->sendChangeMessage();

    juce::MessageManager::callAsync (
        [view = juce::WeakReference<VyrUndoHost> (this)]
        {
            if (auto* alive = dynamic_cast<VyrEditorManager*> (view.get()); alive != nullptr && alive->toolbar)
                alive->toolbar->updateState();
        });
}

void VyrEditorManager::takeBaselineSnapshot (int cell)
{
    if (const auto preset = deviceManager.getPresetData (cell))
    {
        baseline = preset->clone();
        baseline->setCellIndex (cell);
    }
}

void VyrEditorManager::setBaseline (std::shared_ptr<VyrPresetData> preset)
{
    baseline = std::move (preset);
}

void VyrEditorManager::setPasteBuffer (std::shared_ptr<VyrPresetData> preset, bool wasEmpty)
{
    pasteBuffer = std::move (preset);

    // Paste becomes possible: its command and the list's button follow at once, not at the next selection.
    if (auto* app = dynamic_cast<cmn::AppBase*> (cmn::AppServices::peekInstance()); app != nullptr && wasEmpty)
        app->getCommandManager().commandStatusChanged();

    if (sideParts.refreshList)
        sideParts.refreshList();

    if (auto* window = findParentComponentOfClass<VyrClientWnd>())
        window->sendChangeMessage();
}

bool VyrEditorManager::hasChanges() const
{
    return deviceManager.isDeviceOpen() && undoManager.hasChanges();
}

//==============================================================================
// The page's reports.

void VyrEditorManager::chainChanged (int)
{
    if (const auto preset = presetPage->makePresetFromChain())
        undoManager.changeCellData (currentCell(), preset);
}

void VyrEditorManager::chainSelectionChanged (int index)
{
    if (index != deviceManager.getChainSelection (currentCell()))
        undoManager.changeChainSelection (currentCell(), index);
}

void VyrEditorManager::effectStateChanged (int effect, bool on)
{
    if (const auto state = deviceManager.isEffectEnabled (currentCell(), effect); state.has_value() && *state != on)
        undoManager.changeEffectState (currentCell(), effect, on);
}

void VyrEditorManager::paramGestureStarted (int, int, int startStep)
{
    gestureStartStep = startStep;
    gestureCell = currentCell();
}

void VyrEditorManager::paramGestureEnded (int effect, int param, int finalStep, bool)
{
    const auto record = deviceManager.getEffectParam (currentCell(), effect, param);

    if (record != nullptr && record->getStep() >= 0 && finalStep != gestureStartStep && gestureStartStep >= 0
        && gestureCell == currentCell())
        undoManager.changeEffectParam (currentCell(), effect, param, finalStep, gestureStartStep, {});

    gestureStartStep = -1;
    gestureCell = -1;
}

void VyrEditorManager::paramDataChanged (int effect, int param, SharedMemBlock block)
{
    undoManager.changeEffectParamData (currentCell(), effect, param, std::move (block));
}

void VyrEditorManager::paramValueChanged (int effect, int param, int step)
{
    const auto record = deviceManager.getEffectParam (currentCell(), effect, param);

    if (record == nullptr || record->getStep() < 0 || record->getStep() == step)
        return;

    if (gestureStartStep < 0)
    {
        undoManager.changeEffectParam (currentCell(), effect, param, step);
        return;
    }

    if (gestureCell != currentCell())
        return;

    // The whole drag becomes one action at its end, which finds the device already at its final step.
    const juce::ScopedLock lock (deviceManager.getPresetLock());
    deviceManager.setEffectParamStep (currentCell(), effect, param, step, this);
}

//==============================================================================
// The side editors' reports.

void VyrEditorManager::presetCellSelected (int cell)
{
    if (queryClose (false))
    {
        if (const auto current = deviceManager.selectPreset (cell, nullptr); current != cell && sideParts.selectListRow)
            sideParts.selectListRow (current);
    }
    else if (sideParts.selectListRow)
    {
        sideParts.selectListRow (shownCell);
    }
}

void VyrEditorManager::presetNameChanged (const juce::String& name)
{
    if (name != deviceManager.getPresetName (currentCell()))
        undoManager.setPresetName (currentCell(), name);
}

void VyrEditorManager::presetDescriptionChanged (const juce::String& text)
{
    if (text != deviceManager.getPresetDescription (currentCell()))
        undoManager.setPresetDescription (currentCell(), text);
}

void VyrEditorManager::bpmValuesChanged (TempoMode mode, int bpm)
{
    undoManager.changeBpmValues (mode, std::clamp (bpm, minTempo, maxTempo));
}

bool VyrEditorManager::presetImported (std::shared_ptr<VyrPresetData> preset, int cell)
{
    return preset != nullptr && undoManager.setPresetDataToCellForEditing (cell, preset);
}

} // namespace vyr
