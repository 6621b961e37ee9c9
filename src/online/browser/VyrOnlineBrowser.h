#pragma once

#include "online/browser/VyrOnlinePresetTable.h"
#include "online/browser/VyrOnlineTools.h"
#include "ui/editor/VyrEditorManager.h"
#include "ui/editor/VyrEditorToolbar.h"
#include "ui/editor/VyrLeftSideBar.h"
#include "ui/editor/VyrPresetInfoEditor.h"

namespace vyr
{

/** What the editor view shows in place of its own parts while the user browses the presets shared online.

    While it exists and the device is open, the edit slot is the current cell and plays the preset being looked at
    (an empty one at first); the page and the information editor show it, read-only. Destroying the browser puts back
    the cell that was current when it opened, as it was. After "Edit" the preset that was shown follows into the
    editor's edit slot, one turn of the message loop later, as one undoable step. Message thread only.
*/
class VyrOnlineBrowser : public juce::Component,
                         private juce::ChangeListener,
                         private juce::Button::Listener,
                         private VyrDeviceManagerListener,
                         private cmn::BaseDockingPanel::Listener,
                         private VyrPresetEffectsEditor::Listener
{
public:
    /** The owner is the editor view that shows the browser and outlives it; the forum manager may go first. */
    VyrOnlineBrowser (VyrEditorManager& owner, int cellIndex, const juce::WeakReference<cmn::ForumManager>&);
    ~VyrOnlineBrowser() override;

    /** Plays a copy of the preset in the edit slot, or the empty preset for null. Nothing while the device is
        closed. */
    void auditionPreset (const std::shared_ptr<VyrPresetData>&);

    /** Shows the edit slot's preset on the page and in the information editor. */
    void loadPresetIntoView();

    int getCellIndex() const noexcept { return cellIndex; }
    juce::Button& getEditButton() const noexcept { return infoEditor->getEditButton(); }
    VyrOnlineToolbar& getToolbar() noexcept { return toolbar; }
    VyrLeftSideBar& getSideBar() const noexcept { return *sideBar; }
    VyrPresetInfoEditor& getInfoEditor() const noexcept { return *infoEditor; }
    VyrPresetEffectsEditor& getPresetPage() const noexcept { return *presetPage; }
    VyrOnlinePresetTable& getTable() const noexcept { return *table; }
    VyrOnlineTools& getTools() const noexcept { return *tools; }
    cmn::ForumManager* getForumManager() const { return forumManager.get(); }

    /** Whether this run of the program has asked about a preset from a newer version, and has started the update
        check that the first browser to paint starts. */
    static bool& newerVersionAsked();
    static bool& updateCheckStarted();
    /** After the first paint; the plug-in leaves the check to its host's program. */
    static constexpr int updateCheckDelayMs = 4000;

    /** Whether this browser's first paint has asked for the update check, which has not been due yet. The check goes
        with the browser: destroyed before it is due, nothing runs. */
    bool isUpdateCheckPending() const noexcept { return updateCheck.isTimerRunning(); }

    /** The settings key prefix of the table's column layout, and its columns. */
    static constexpr auto tableSettingsPrefix = "vyr.presets.";

    void paint (juce::Graphics&) override;
    void resized() override;

protected:
    /** The area right of the side bar, below the toolbar, where the subclass places its own parts after this has
        laid out the information editor and the page in its centre. */
    virtual void layOutExtras (juce::Rectangle<int> /*area*/) {}

    VyrEditorManager& owner;
    VyrDeviceManager& deviceManager;

private:
    struct EditSlotRequest;

    /** The delayed update check, once the timer is due: the quiet check of the first window around the browser. */
    class DelayedUpdateCheck final : public juce::Timer
    {
    public:
        explicit DelayedUpdateCheck (juce::Component& browserToCheckFor) : browser (browserToCheckFor) {}
        ~DelayedUpdateCheck() override { stopTimer(); }

    private:
        void timerCallback() override;

        juce::Component& browser;
    };

    void prepareDevice();
    void restoreDevice();
    void buttonClicked (juce::Button*) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void askAboutNewerVersion (const VyrPresetData&);
    void startDelayedUpdateCheck();
    void presetChanged (VyrDeviceManager&, ChangeFlags) override;
    void panelBoundsChanging (cmn::BaseDockingPanel*, const juce::Rectangle<int>&, bool) override {}
    void panelPageChanged (cmn::BaseDockingPanel*, int pageIndex) override;

    /** The table lies where the page's parameters are: over them in the browser, or inside their panel while the
        page has docked it into its bottom bar. */
    void placeTable (bool docked);
    bool isTableInParamsPanel() const;
    void paramsDockChanged (bool docked) override { placeTable (docked); }
    void paramsAreaChanged (juce::Rectangle<int> area) override;
    void chainChanged (int) override {}
    void chainSelectionChanged (int) override {}
    void effectStateChanged (int, bool) override {}
    void paramGestureStarted (int, int, int) override {}
    void paramGestureEnded (int, int, int, bool) override {}
    void paramDataChanged (int, int, SharedMemBlock) override {}
    void paramValueChanged (int, int, int) override {}

    const int cellIndex;
    std::shared_ptr<VyrPresetData> savedCellPreset, emptyPreset;
    bool takePresetOnClose = false;
    VyrOnlineToolbar toolbar;
    std::shared_ptr<VyrLeftSideBar> sideBar;
    std::shared_ptr<VyrPresetInfoEditor> infoEditor;
    std::shared_ptr<VyrPresetEffectsEditor> presetPage;
    juce::WeakReference<cmn::ForumManager> forumManager;
    std::unique_ptr<VyrOnlineTools> tools;
    std::unique_ptr<VyrOnlinePresetTable> table;
    DelayedUpdateCheck updateCheck { *this };

    JUCE_DECLARE_WEAK_REFERENCEABLE (VyrOnlineBrowser)
    JUCE_DECLARE_NON_COPYABLE (VyrOnlineBrowser)
};

/** Lets the editor view switch to the online browser, with the forum manager that its device manager keeps. */
void attachOnlineBrowser (VyrEditorManager&);

} // namespace vyr
