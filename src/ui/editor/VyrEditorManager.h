#pragma once

#include "app/BaseDockingPanel.h"
#include "app/EditorViewBase.h"
#include "engine/VyrFileManager.h"
#include "ui/editor/EditorTransport.h"
#include "ui/editor/VyrPresetEffectsEditor.h"
#include "ui/editor/VyrUndoManager.h"
#include "ui/mainwindow/EditorCommands.h"

namespace vyr
{

class VyrEditorToolbar;

/** The preset editor view: it builds and lays out the editor's parts and is the hub of the edit road. Every edit that a
    part reports becomes one operation of its VyrUndoManager; every change that the device reports refreshes the parts
    from a deep copy of the edit preset, coalesced into one refresh a turn of the message loop.

    It keeps whether the current cell has unsaved edits, the baseline that discarding them puts back (a private deep
    copy of the current cell as last loaded or saved), and the paste buffer. Message thread only.

    The side editors (information, tempo, preset list) and the docking side bars are added through setSideParts(); the
    callbacks of their listener interfaces are the public functions of the same names below.
*/
class VyrEditorManager : public cmn::EditorViewBase,
                         public EditorCommands,
                         public VyrUndoHost,
                         private VyrDeviceManagerListener,
                         private cmn::BaseDockingPanel::Listener,
                         private VyrFileManager::Listener,
                         private VyrPresetEffectsEditor::Listener,
                         public juce::FileDragAndDropTarget,
                         public juce::DragAndDropTarget,
                         private juce::AsyncUpdater
{
public:
    /** The device manager outlives the view. */
    /** The transport is the standalone program's; the plug-in has none. The view's document is the open device. */
    explicit VyrEditorManager (VyrDeviceManager&, bool readOnly = false, std::shared_ptr<EditorTransport> = nullptr);
    ~VyrEditorManager() override;

    VyrPresetEffectsEditor& getPresetPage() const noexcept { return *presetPage; }
    /** What the standalone program adds; null in the plug-in. */
    EditorTransport* getEditorTransport() const noexcept { return transport.get(); }
    VyrEditorToolbar* getToolbar() const noexcept { return toolbar.get(); }
    VyrUndoManager& getUndoManager() noexcept { return undoManager; }

    //==============================================================================
    // Saving and reverting.

    /** Whether the device is open and the undo manager counts changes since the baseline. */
    bool hasChanges() const;

    /** Writes the current cell's patch file (not for the edit slot) and starts a new baseline.
        False when the write failed: that has been reported, and the edits stay with their history. */
    bool commitChanges();

    /** Puts the baseline back into the current cell and saves it; with reload the screen follows at once. */
    void revertChanges (bool reload) override;

    /** Saves the edited chain into another cell, asking before one with effects is overwritten. */
    void handleSaveMemoryContentToDeviceCell (int cell);
    void saveChainToCell (int cell) override { handleSaveMemoryContentToDeviceCell (cell); }

    /** Copies the preset into the cell, selects it, and saves it there. Not into the edit slot. */
    void saveEditPresetToCell (int cell, const std::shared_ptr<VyrPresetData>&);

    /** The save-changes question; false when the user cancels. In the edit slot it always asks. */
    bool queryClose (bool quitting) override;

    /** Clears the undo history when false, and then takes a new baseline if the state was true or there is none. */
    void setChanged (bool);
    bool isChanged() const noexcept { return changed; }

    //==============================================================================
    // Commands.

    void undo();
    void redo();
    /** Next and previous ask first; the bank and slot commands never do. */
    void nextPreset();
    void prevPreset();
    void nextBank();
    void prevBank();
    void selectPresetCell (int slot);
    void cutPreset();
    void copyPreset();
    void pastePreset();
    void clearPreset();
    void removeSelectedEffect();
    void showSelectedEffectMenu();
    void copyReportToClipboard();
    void showControllerAssignment();

    /** Opens the controller assignment for the preset's effect and parameter: -1 for the effect's on/off, -2 for the
        whole effect. Set by the screens that have the assignment window. */
    std::function<void (std::shared_ptr<VyrPresetData>, int effect, int param)> onControllerAssignment;
    void showControllerAssignment (std::shared_ptr<VyrPresetData>, int effect, int param);
    void importPresetAskUser();
    void exportCurrentPreset();
    void importPresetsFromFile (const juce::File&) override;
    void showAudition();
    void showImpulsesPage();
    void createBackup();
    void toggleTuner();

    // For the chain editor, the lists and the palette.
    /** Switches the effect of the current cell the other way, as the device has it, in one undoable step. */
    void toggleEffectState (int effect);
    void resetEffectParams (int effect);
    void renamePresetCell (int cell, const juce::String& name);
    void importPresetFileToCell (const juce::File&, int cell);
    void movePresetCell (int from, int to);
    void applyPresetDataToCurrentCell (const std::shared_ptr<VyrPresetData>&);
    cmn::ChainItemPtr createChainItemForEffect (int typeId);
    /** Selects the chain's item and scrolls it into view. */
    void selectChainItem (int index) { presetPage->selectChainItem (index); }
    /** As the user's choice in the preset list, so that it asks first. */
    void choosePresetCell (int cell) { presetCellSelected (cell); }
    void toggleFavouriteEffect (vyr::EffectTypeId);

    //==============================================================================
    // Callbacks of the side editors' listener interfaces.

    /** The preset list's choice: asks first, and puts the list back on the shown cell when the user cancels. */
    void presetCellSelected (int cell);
    void presetNameChanged (const juce::String&);
    void presetDescriptionChanged (const juce::String&);
    void bpmValuesChanged (TempoMode, int bpm);

    /** The side parts of the view, each of which may be null; set before the view is shown. The preset list is told
        the current cell through selectListRow, which selects a row without notification; the information and tempo
        editors get the preset's name, description and tempo, as the flags name them, through showPreset. */
    struct SideParts
    {
        std::shared_ptr<juce::Component> infoEditor, tempoEditor, leftSideBar, rightSideBar, toolsPanel;

        /** The strip of the info and tempo editors is laid out at this height, and the tempo editor at this width,
            however little room a smaller view gave them last. */
        int stripHeight = 0, tempoWidth = 0;

        std::function<void (int cell)> selectListRow;
        std::function<void (const VyrPresetData&, ChangeFlags)> showPreset;

        /** The commands that the side parts carry out: renaming, the description, the impulses page. */
        std::function<void (juce::CommandID)> performCommand;

        /** Draws the preset list's rows again and enables its buttons for what the paste buffer now holds. */
        std::function<void()> refreshList;

        /** What carries out the tool commands: the docked tools panel, which the plug-in has not. */
        ToolCommands* toolCommands = nullptr;
    };
    void setSideParts (SideParts);

    //==============================================================================
    // The online mode.

    /** Builds the online browser for a cell; the deliverables that offer the browser set it. Without it the view has
        no online mode. */
    std::function<std::unique_ptr<juce::Component> (VyrEditorManager&, int cell)> makeOnlineBrowser;
    juce::Component* getOnlineBrowser() const noexcept { return onlineBrowser.get(); }

    /** Set by the browser while it has prepared the device, and cleared when it has put the cell back. */
    void setBrowserShown (bool shown) noexcept { browserShown = shown; }
    bool isBrowserShown() const noexcept { return browserShown; }

    /** Puts a preset taken from the browser into the edit slot as one undoable step, and records the cell it was
        chosen from. False when the undo manager refuses. */
    bool takeIntoEditSlot (const std::shared_ptr<VyrPresetData>&, int originCell);
    int getEditOriginCell() const noexcept { return editOriginCell; }
    bool isEditSlotPresetPending() const noexcept { return editSlotPresetPending; }

    /** The cell that the last device change selected; -1 before any. */
    int getShownCell() const noexcept { return shownCell; }

    //==============================================================================
    // EditorCommands
    /** 1 while the online browser is shown in place of the editor's parts. */
    int getEditorMode() const override { return onlineBrowser != nullptr ? 1 : 0; }
    /** Builds the browser for the current cell, or destroys it, which puts that cell back. */
    void setEditorMode (int mode, bool animate) override;
    bool isBusy() const override { return busy; }
    bool canPaste() const override { return pasteBuffer != nullptr; }
    void performPresetCommand (juce::CommandID) override;
    bool openFiles (const cmn::FileURL&) override;
    ToolCommands* getToolCommands() override { return sideParts.toolCommands; }

    // EditorViewBase
    bool canClose (bool askUser) override { return ! askUser || queryClose (true); }
    void lobbyShown (bool shown) override;

    // VyrUndoHost
    VyrDeviceManager& getDeviceManager() const override { return deviceManager; }
    ChangeSource getChangeSource() const override { return this; }
    void presetEdited (ChangeFlags) override;
    std::shared_ptr<VyrPresetData> getPasteBuffer() const override { return pasteBuffer; }
    void setPasteBuffer (std::shared_ptr<VyrPresetData>, bool wasEmpty) override;
    void setBaseline (std::shared_ptr<VyrPresetData>) override;

    /** Refreshes the parts named by the flags from the device's edit preset. */
    void updateFromDevice (ChangeFlags);

    //==============================================================================
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    void childBoundsChanged (juce::Component*) override;
    void lookAndFeelChanged() override;

    /** A window too narrow for both side bars and the page's minimum width lays the side bars over the page, and one
        too low lays the tools panel over it; the panel passed in is about to take the new size. */
    void updateSideBarsMode (cmn::BaseDockingPanel* changing = nullptr, int newSize = 0);
    int getMinimumCentreWidth() const noexcept { return minimumCentreWidth; }
    int getMinimumViewHeight() const noexcept { return minimumViewHeight; }

    /** Space and the media keys go to the tools panel while it shows. */
    bool keyPressed (const juce::KeyPress&) override;

    /** Audio files only, and only while they have somewhere to go. */
    bool isInterestedInFileDrag (const juce::StringArray&) override;
    void fileDragEnter (const juce::StringArray&, int, int) override;
    void fileDragExit (const juce::StringArray&) override;
    void filesDropped (const juce::StringArray&, int, int) override;

    /** Recordings dragged from the recorder's history go where dropped audio files go. */
    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;

    /** The settings key that saves instead of asking. */
    static constexpr auto autoSaveKey = "vyr.auto.save.changes";

    /** The save-changes question, and what the user answered: 1 save, 2 discard, anything else cancel. */
    struct SaveQuestion
    {
        juce::String message;
        bool quitting, inEditSlot, autoSave;
    };

    struct SaveAnswer
    {
        int result;
        bool autoSave;
    };

    /** By default a modal alert window with the auto-save toggle; a test may answer instead. */
    std::function<SaveAnswer (const SaveQuestion&)> askToSave = [this] (const SaveQuestion& q)
    { return askUserToSave (q); };

    /** Puts the question's auto-save toggle, when it has one, and its buttons on the window. */
    static void fillSaveWindow (juce::AlertWindow&, juce::ToggleButton&, const SaveQuestion&);

    /** Asks with "OK" and "Cancel", and answers 1 for OK, later. */
    std::function<void (const juce::String&, std::function<void (int)>)> askToOverwrite =
        [this] (const juce::String& text, std::function<void (int)> answered)
    { askUserToOverwrite (text, std::move (answered)); };

    /** Where a dropped audio file goes: the practice tools' player. Without it the view takes no file drops, and the
        main window handles them. */
    std::function<void (const juce::File&)> onAudioFileDropped;

    /** Whether a registered audio format reads the file. */
    static bool isAudioFile (const juce::String& path);

private:
    // VyrDeviceManagerListener
    void presetChanged (VyrDeviceManager&, ChangeFlags) override;
    // VyrFileManager::Listener
    bool presetImported (std::shared_ptr<VyrPresetData>, int cell) override;
    // VyrPresetEffectsEditor::Listener
    void chainChanged (int effect) override;
    void chainSelectionChanged (int effect) override;
    void effectStateChanged (int effect, bool on) override;
    void paramGestureStarted (int effect, int param, int startStep) override;
    void paramGestureEnded (int effect, int param, int finalStep, bool changed) override;
    void paramDataChanged (int effect, int param, SharedMemBlock) override;
    void paramValueChanged (int effect, int param, int step) override;

    // cmn::BaseDockingPanel::Listener
    void panelBoundsChanging (cmn::BaseDockingPanel*, const juce::Rectangle<int>& newBounds, bool) override;
    void panelPageChanged (cmn::BaseDockingPanel*, int pageIndex) override;
    void showEditorParts (bool);

    void handleAsyncUpdate() override;
    void layOutSidePart (juce::Component&, juce::Rectangle<int>& area, cmn::BaseDockingPanel::Side);
    void measureMinimumSizes();
    void listenToSideBars (bool);
    int currentCell() const { return deviceManager.getCurrentPresetIndex(); }
    void takeBaselineSnapshot (int cell);
    SaveAnswer askUserToSave (const SaveQuestion&);
    void askUserToOverwrite (const juce::String&, std::function<void (int)>);
    void changeCell (int cell);
    VyrFileManager* getFileManager() const;
    void setDragOver (bool);

    VyrDeviceManager& deviceManager;
    const std::shared_ptr<EditorTransport> transport;
    VyrUndoManager undoManager { *this };
    std::unique_ptr<VyrEditorToolbar> toolbar;
    std::unique_ptr<VyrPresetEffectsEditor> presetPage;
    SideParts sideParts;
    bool layingOut = false, followingChild = false;
    juce::Rectangle<int> lastContentArea;
    int minimumCentreWidth = 0, minimumViewHeight = 0;
    std::shared_ptr<VyrPresetData> baseline, pasteBuffer;
    ChangeFlags pendingFlags = 0;
    int shownCell = -1, gestureStartStep = -1;

    /** The cell that a drag began in: when another cell has become current meanwhile, the drag changes nothing. */
    int gestureCell = -1;
    bool changed = false, dragOver = false, busy = false;

    std::unique_ptr<juce::Component> onlineBrowser;
    bool browserShown = false, editSlotPresetPending = false;
    int editOriginCell = -1;

    JUCE_DECLARE_WEAK_REFERENCEABLE (VyrEditorManager)
};

} // namespace vyr
