#include "online/browser/VyrOnlineBrowser.h"

#include "app/AppBase.h"
#include "app/ClientWndBase.h"
#include "base/AppServices.h"
#include "base/Deliverable.h"
#include "base/VyrCommands.h"
#include "online/browser/VyrForumManager.h"
#include "ui/editor/PresetPageParts.h"
#include "widgets/ComponentUtils.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace vyr
{

namespace
{
constexpr ChangeFlags allFlags = ~ChangeFlags (0);
constexpr int settleMs = 50;
constexpr float toolbarHeightUnits = 2.6f; // as the editor's

int rnd (double x)
{
    return juce::roundToInt (x);
}
} // namespace

/** Takes the preset that was shown into the edit slot once the browser has gone and the cell is back. */
struct VyrOnlineBrowser::EditSlotRequest
{
    juce::Component::SafePointer<VyrEditorManager> owner;
    std::shared_ptr<VyrPresetData> preset;
    int cellIndex;

    void run() const
    {
        if (auto* view = owner.getComponent(); view != nullptr && preset != nullptr)
            view->takeIntoEditSlot (preset, cellIndex);
    }
};

VyrOnlineBrowser::VyrOnlineBrowser (VyrEditorManager& ownerView, int cell,
                                    const juce::WeakReference<cmn::ForumManager>& forum)
    : owner (ownerView),
      deviceManager (ownerView.getDeviceManager()),
      cellIndex (cell),
      toolbar (ownerView.getDeviceManager(), ownerView.getEditorTransport()),
      forumManager (forum)
{
    setOpaque (true);
    addAndMakeVisible (toolbar);

    if (deviceManager.isDeviceOpen())
        prepareDevice();

    sideBar = std::make_shared<VyrLeftSideBar> (*this, nullptr, nullptr, VyrLeftSideBar::browserMode);
    sideBar->restoreState (cmn::BaseDockingPanel::Side::left);
    sideBar->setSize (
        sideBar->isCollapsed() ? cmn::BaseDockingPanel::getCollapsedThickness() : VyrLeftSideBar::getPanelWidth(), 1);
    sideBar->showOnlinePage();
    sideBar->addListener (this);

    infoEditor = std::make_shared<VyrPresetInfoEditor> (deviceManager, true);
    infoEditor->buildControls();
    addAndMakeVisible (*infoEditor);
    getEditButton().addListener (this);

    presetPage = std::make_shared<VyrPresetEffectsEditor> (deviceManager, true);
    presetPage->buildControls();
    addAndMakeVisible (*presetPage);

    tools = std::make_unique<VyrOnlineTools> (forumManager);
    tools->addChangeListener (this);
    addAndMakeVisible (*tools);

    using Column = cmn::ThreadsTableViewer::ColumnId;
    table = std::make_unique<VyrOnlinePresetTable> (
        deviceManager, forumManager, tableSettingsPrefix,
        std::vector<int> { Column::idColumn, Column::nameColumn, Column::authorColumn, Column::likesColumn,
                           Column::commentsColumn, Column::lastCommentDateColumn, Column::modificationDateColumn });
    table->setWantsKeyboardFocus (true);
    table->addChangeListener (this);
    table->addChangeListener (tools.get());
    placeTable (presetPage->isParamsDocked());

    presetPage->addListener (this);
    deviceManager.addListener (this);
    tools->updateFromPost();
    loadPresetIntoView();
}

VyrOnlineBrowser::~VyrOnlineBrowser()
{
    updateCheck.stopTimer();
    deviceManager.removeListener (this);
    presetPage->removeListener (this);
    table->removeChangeListener (this);
    table->removeChangeListener (tools.get());
    tools->removeChangeListener (this);
    sideBar->removeListener (this);
    getEditButton().removeListener (this);
    removeAllChildren();

    if (auto* forum = forumManager.get(); forum != nullptr && ! forum->isRememberMe() && forum->isLoggedIn())
        forum->signOut();

    // The table's worker, and any download it has under way, ends before the device changes back.
    table.reset();

    if (deviceManager.isDeviceOpen())
        restoreDevice();
}

void VyrOnlineBrowser::prepareDevice()
{
    savedCellPreset = deviceManager.getPresetData (cellIndex);
    savedCellPreset = savedCellPreset != nullptr ? savedCellPreset->clone() : nullptr;

    if (const auto factory = deviceManager.getEffectFactory())
        if (const auto raw = makeEmptyPresetRawData())
        {
            emptyPreset = std::make_shared<VyrPresetData> (*factory, *raw);
            emptyPreset->setName ({});
            emptyPreset->setDescription ({});
        }

    owner.setBrowserShown (true);
    auditionPreset (nullptr);
}

void VyrOnlineBrowser::auditionPreset (const std::shared_ptr<VyrPresetData>& preset)
{
    const auto& shown = preset != nullptr ? preset : emptyPreset;

    if (! deviceManager.isDeviceOpen() || shown == nullptr)
        return;

    deviceManager.setPresetCellData (VyrDevice::editSlot, shown->clone(), nullptr, true);
    deviceManager.selectPreset (VyrDevice::editSlot, nullptr);
}

void VyrOnlineBrowser::restoreDevice()
{
    const auto wasActive = deviceManager.isProcessingActive();

    if (wasActive)
        deviceManager.setProcessingActive (false);

    std::shared_ptr<VyrPresetData> taken;

    if (takePresetOnClose)
        if (const auto edited = deviceManager.getEditPreset())
            taken = edited->clone();

    if (savedCellPreset != nullptr)
        deviceManager.loadPresetToCell (cellIndex, savedCellPreset);
    else
        deviceManager.selectPreset (cellIndex, nullptr);

    juce::Thread::sleep (settleMs);
    owner.setBrowserShown (false);

    // An editor that is no longer on screen is on its way out too, and gets nothing to edit.
    if (taken != nullptr && owner.isShowing())
    {
        const EditSlotRequest request { &owner, std::move (taken), cellIndex };
        juce::MessageManager::callAsync ([request] { request.run(); });
    }

    if (wasActive)
        deviceManager.setProcessingActive (true);
}

void VyrOnlineBrowser::loadPresetIntoView()
{
    const auto open = deviceManager.isDeviceOpen();

    if (open && ! deviceManager.isEditSlotCurrent())
        return;

    const auto preset = open ? deviceManager.getEditPreset() : emptyPreset;

    if (preset == nullptr)
        return;

    const auto copy = preset->clone();
    getEditButton().setEnabled (open && ! copy->getEffects().items.empty());
    presetPage->effectChanged (copy, allFlags);
    infoEditor->setCell (open ? VyrDevice::editSlot : -1, {});
    infoEditor->setName (copy->getName());
    infoEditor->setDescription (copy->getDescription());
}

void VyrOnlineBrowser::buttonClicked (juce::Button* button)
{
    if (button != &getEditButton())
        return;

    takePresetOnClose = true;
    sideBar->showPresetListPage();
    cmn::postCommandAsync (commands::editor);
    cmn::sendMouseExit (button);
}

void VyrOnlineBrowser::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == tools.get())
    {
        table->getTable().repaint();
        return;
    }

    if (source != table.get())
        return;

    bool newer = false;
    const auto preset = table->getPresetForRow (table->getSelectedRow(), newer);
    auditionPreset (preset);

    if (newer && preset != nullptr && deviceManager.isDeviceOpen() && ! std::exchange (newerVersionAsked(), true))
        askAboutNewerVersion (*preset);
}

bool& VyrOnlineBrowser::newerVersionAsked()
{
    static bool asked = false;
    return asked;
}

bool& VyrOnlineBrowser::updateCheckStarted()
{
    static bool started = false;
    return started;
}

void VyrOnlineBrowser::askAboutNewerVersion (const VyrPresetData& preset)
{
    const auto text = juce::translate ("The preset '_PR_NAME_' was created by newer version of _APP_. Do you want to "
                                       "check for updates now?")
                          .replace ("_PR_NAME_", preset.getName())
                          .replace ("_APP_", cmn::AppServices::getApplicationName());

    cmn::AppServices::showMessageAsync (
        text,
        [self = juce::Component::SafePointer<VyrOnlineBrowser> (this)] (int answer)
        {
            if (answer != 1)
                return;

            cmn::postCommandAsync (commands::editor);

            if (auto* browser = self.getComponent())
                juce::MessageManager::callAsync (
                    [view = juce::Component::SafePointer<VyrEditorManager> (&browser->owner)]
                    {
                        if (view != nullptr)
                            cmn::postCommandAsync (commands::checkForUpdates);
                    });
        },
        juce::translate ("OK"));
}

void VyrOnlineBrowser::startDelayedUpdateCheck()
{
    if (cmn::linkedDeliverable.isPlugIn || std::exchange (updateCheckStarted(), true))
        return;

    // Owned rather than posted: a check left pending when the browser goes would run nothing, and outlive everything.
    updateCheck.startTimer (updateCheckDelayMs);
}

void VyrOnlineBrowser::DelayedUpdateCheck::timerCallback()
{
    stopTimer();

    if (auto* window = browser.findParentComponentOfClass<cmn::ClientWndBase>())
        window->checkForUpdates (false);
}

void VyrOnlineBrowser::presetChanged (VyrDeviceManager&, ChangeFlags flags)
{
    if (flags != 0)
        loadPresetIntoView();
}

void VyrOnlineBrowser::panelPageChanged (cmn::BaseDockingPanel*, int pageIndex)
{
    // The preset list's tab is the way back to the editor.
    if (pageIndex == VyrLeftSideBar::presetListPage && ! takePresetOnClose)
        cmn::postCommandAsync (commands::editor);
}

void VyrOnlineBrowser::paint (juce::Graphics& g)
{
    g.fillAll (cmn::currentLookAndFeel().windowBackgroundColour);
    startDelayedUpdateCheck();
}

void VyrOnlineBrowser::resized()
{
    auto area = getLocalBounds();

    if (toolbar.isVisible())
        toolbar.setBounds (area.removeFromTop (std::min (cmn::textHeightUnits (toolbarHeightUnits), area.getHeight())));

    sideBar->layoutInArea (area, sideBar->isCollapsed() ? cmn::BaseDockingPanel::getCollapsedThickness()
                                                        : sideBar->getThickness());

    const auto u = (double) cmn::currentLookAndFeel().textHeight;
    const auto right = std::min (area.getWidth(), 4 * rnd (rnd (1.7 * u) + 0.03333 * u));
    auto centre = area.withTrimmedRight (right);
    const auto infoHeight = std::min (VyrPresetInfoEditor::getPreferredHeight(), centre.getHeight());

    infoEditor->setBounds (centre.removeFromTop (infoHeight));
    presetPage->setBounds (centre);

    // The table takes the place of the page's parameters, across the centre and the right column; docked, it is
    // the content of their panel, and the column goes down to the page's bottom bar.
    const auto params = presetPage->getParamsArea() + presetPage->getPosition();
    auto columnHeight = area.getHeight() - presetPage->getDockThickness();

    if (! isTableInParamsPanel())
    {
        table->setBounds (area.getX(), params.getY(), area.getWidth(), params.getHeight());
        columnHeight = area.getHeight() - table->getHeight();
    }

    const auto column = area.withTrimmedLeft (area.getWidth() - right).withHeight (std::max (0, columnHeight));
    tools->setBounds (column);
    layOutExtras (column);

    // Once "Edit" has turned the bar to the preset list, it stays there while the browser closes.
    if (! takePresetOnClose)
        sideBar->showOnlinePage();
}

bool VyrOnlineBrowser::isTableInParamsPanel() const
{
    return table->getParentComponent() == &presetPage->getParamsPanel();
}

void VyrOnlineBrowser::placeTable (bool docked)
{
    auto& panel = presetPage->getParamsPanel();

    if (docked)
    {
        removeChildComponent (table.get());
        panel.addChildComponent (*table);
        table->setBounds (panel.getLocalBounds());
    }
    else
    {
        panel.removeChildComponent (table.get());
        addChildComponent (*table);
    }

    table->setVisible (true);
    resized();
}

void VyrOnlineBrowser::paramsAreaChanged (juce::Rectangle<int> area)
{
    if (isTableInParamsPanel())
        table->setBounds (area);
}

//==============================================================================
void attachOnlineBrowser (VyrEditorManager& view)
{
    // The processor's own manager, so that its log-in and cache outlast each visit and each editor window.
    view.makeOnlineBrowser = [] (VyrEditorManager& owner, int cell) -> std::unique_ptr<juce::Component>
    {
        const juce::WeakReference<cmn::ForumManager> forum (VyrForumManager::of (owner.getDeviceManager()));
        return std::make_unique<VyrOnlineBrowser> (owner, cell, forum);
    };
}

} // namespace vyr
