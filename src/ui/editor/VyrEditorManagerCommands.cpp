#include "ui/editor/VyrEditorManager.h"

#include "app/AppBase.h"
#include "base/AlertBoxes.h"
#include "base/VyrCommands.h"
#include "model/PresetFile.h"
#include "ui/editor/PresetReport.h"
#include "ui/editor/VyrEditorToolbar.h"
#include "ui/mainwindow/VyrMain.h"
#include "widgets/lists/AudioFileDragSource.h"

namespace vyr
{

namespace
{
constexpr int cellsPerBank = 4;
constexpr int lastCell = VyrDevice::numCells - 1;

enum QuestionAnswer
{
    saveAnswer = 1,
    discardAnswer = 2,
    cancelAnswer = 3
};

juce::PropertiesFile* findSettings()
{
    auto* services = cmn::AppServices::peekInstance();
    return services != nullptr ? &services->getSettings() : nullptr;
}

void storeAutoSave (bool autoSave)
{
    if (auto* main = VyrMain::getInstance())
        main->getAppAdapter().setAutoSaveChanges (autoSave);
    else if (auto* settings = findSettings())
        settings->setValue (VyrEditorManager::autoSaveKey, autoSave);
}
} // namespace

//==============================================================================
bool VyrEditorManager::queryClose (bool quitting)
{
    // The browser plays presets through the edit slot but leaves nothing there to save. An edit that the last run
    // kept for this one has no history here, and is as unsaved as one made now.
    const auto keptEditShown = deviceManager.holdsKeptEdit() && deviceManager.isEditSlotCurrent();

    if (onlineBrowser != nullptr || baseline == nullptr || ! deviceManager.isDeviceOpen()
        || ! (undoManager.hasChanges() || keptEditShown))
        return true;

    if (sideParts.refreshList)
        sideParts.refreshList();

    const auto inEditSlot = deviceManager.isEditSlotCurrent();
    auto* settings = findSettings();
    const auto autoSave = settings != nullptr && settings->getBoolValue (autoSaveKey, false);

    // The edit slot has no file of its own to save into, so there the user is always asked.
    // A save that failed has been reported; the user stays with the edits.
    if (autoSave && ! inEditSlot)
    {
        const auto saved = commitChanges();
        repaint();
        return saved;
    }

    const auto cell = currentCell();
    const auto name = deviceManager.getPresetName (cell);
    const auto message =
        inEditSlot ? TRANS ("Do you want to save FX set \"_PRS_NAME_\" as local preset?").replace ("_PRS_NAME_", name)
                   : TRANS ("Do you want to save changes to preset [_CELLID_] \"_PRS_NAME_\"?")
                         .replace ("_CELLID_", deviceManager.getPresetCellTitle (cell))
                         .replace ("_PRS_NAME_", name);

    const auto answer = askToSave ({ message, quitting, inEditSlot, autoSave });

    if (answer.autoSave != autoSave)
        storeAutoSave (answer.autoSave);

    switch (answer.result)
    {
        case saveAnswer:
            if (inEditSlot)
            {
                cmn::postCommandAsync (commands::saveChainAsPreset);
                repaint();
                return false;
            }

            {
                const auto saved = commitChanges();
                repaint();
                return saved;
            }

        case discardAnswer:
            revertChanges (! quitting);

            // No about the edit slot answers for the edit that the last run kept, whether the player quits or goes
            // on to another cell: a quit from a cell would never ask again, and every start would bring it back.
            if (inEditSlot)
                deviceManager.forgetKeptEdit();

            repaint();
            return true;

        default:
            return false;
    }
}

VyrEditorManager::SaveAnswer VyrEditorManager::askUserToSave (const SaveQuestion& question)
{
    juce::AlertWindow window (" ", question.message, juce::MessageBoxIconType::QuestionIcon, this);
    juce::ToggleButton autoSaveToggle;
    fillSaveWindow (window, autoSaveToggle, question);
    cmn::keepInFront (window);

    const auto result = window.runModalLoop();
    return { result, autoSaveToggle.getToggleState() };
}

void VyrEditorManager::fillSaveWindow (juce::AlertWindow& window, juce::ToggleButton& autoSaveToggle,
                                       const SaveQuestion& question)
{
    // The window draws a custom component's name above it as a label, so the toggle has only its text.
    autoSaveToggle.setName ({});
    autoSaveToggle.setButtonText (TRANS ("Don't show this message again (Auto-save)"));
    autoSaveToggle.setToggleState (question.autoSave, juce::dontSendNotification);

    const auto regular = ! question.quitting && ! question.inEditSlot;

    if (regular)
    {
        autoSaveToggle.setSize (cmn::charWidthUnits (30),
                                juce::roundToInt (1.8 * cmn::currentLookAndFeel().textHeight));
        window.addCustomComponent (&autoSaveToggle);
    }

    window.addButton (question.quitting ? TRANS ("Yes") : TRANS ("Save"), saveAnswer,
                      juce::KeyPress (juce::KeyPress::returnKey));
    window.addButton (regular ? TRANS ("Discard changes") : TRANS ("No"), discardAnswer);

    if (! question.quitting)
        window.addButton (TRANS ("Cancel"), cancelAnswer, juce::KeyPress (juce::KeyPress::escapeKey));
}

bool VyrEditorManager::commitChanges()
{
    if (hasChanges())
        if (const auto device = deviceManager.getDevice();
            device != nullptr && ! device->savePresetCellNow (currentCell()))
            return false; // reported; the edits stay, with their history, to be saved again or discarded

    // The baseline is retaken whatever the state was, so that a save-as or an undone import leaves the right one.
    setChanged (false);
    takeBaselineSnapshot (currentCell());
    return true;
}

void VyrEditorManager::revertChanges (bool reload)
{
    {
        const juce::ScopedLock lock (deviceManager.getPresetLock());
        const auto cell = currentCell();

        if (baseline != nullptr && deviceManager.isDeviceOpen())
        {
            deviceManager.setPresetCellData (cell, baseline->clone(), this, reload);

            if (! deviceManager.isEditSlotCurrent())
                if (const auto device = deviceManager.getDevice())
                    device->notifyPresetManagerAboutChanges (cell);
        }
    }

    // An edit that the last run kept is the baseline here, and is still held.
    setChanged (false);

    if (reload)
    {
        updateFromDevice (~ChangeFlags (0));
        presetPage->repaint();
    }
}

void VyrEditorManager::saveEditPresetToCell (int cell, const std::shared_ptr<VyrPresetData>& preset)
{
    if (preset == nullptr || ! deviceManager.isDeviceOpen() || cell < 0 || cell > lastCell)
        return;

    const auto copy = preset->clone();
    const auto fromEditSlot = deviceManager.isEditSlotCurrent();

    if (cell != currentCell())
    {
        if (! deviceManager.isEditSlotCurrent())
            revertChanges (false);

        deviceManager.selectPreset (cell, this);
        changeCell (cell);
    }

    undoManager.setPresetDataToCellForEditing (cell, copy);

    if (commitChanges() && fromEditSlot)
        deviceManager.forgetKeptEdit();
}

void VyrEditorManager::changeCell (int cell)
{
    // The device tells everybody but the source of the switch; this view follows on its own.
    shownCell = cell;
    changed = true;
    setChanged (false);
    updateFromDevice (ChangeFlag::cellSelected | ChangeFlag::structure);
}

void VyrEditorManager::handleSaveMemoryContentToDeviceCell (int cell)
{
    if (cell == currentCell())
        return (void) commitChanges();

    const auto target = deviceManager.getPresetData (cell);

    if (target == nullptr)
        return;

    if (target->getEffects().items.empty())
        return saveEditPresetToCell (cell, deviceManager.getEditPreset());

    const auto question = TRANS ("Do you want to overwrite the existing [_ID_] precet?")
                              .replace ("_ID_", deviceManager.getPresetCellTitle (cell));
    askToOverwrite (question,
                    [view = juce::Component::SafePointer (this), cell] (int result)
                    {
                        if (view != nullptr && result == 1)
                            view->saveEditPresetToCell (cell, view->deviceManager.getEditPreset());
                    });
}

void VyrEditorManager::askUserToOverwrite (const juce::String& question, std::function<void (int)> answered)
{
    if (auto* main = VyrMain::getInstance())
        main->getAppAdapter().showMessage (question, std::move (answered));
}

//==============================================================================
void VyrEditorManager::undo()
{
    if (undoManager.canUndo())
        undoManager.undo();
}

void VyrEditorManager::redo()
{
    if (undoManager.canRedo())
        undoManager.redo();
}

void VyrEditorManager::nextPreset()
{
    if (const auto device = deviceManager.getDevice(); device != nullptr && queryClose (false))
        if (const auto c = currentCell(); c < lastCell)
            device->changePreset (c + 1);
}

void VyrEditorManager::prevPreset()
{
    if (const auto device = deviceManager.getDevice(); device != nullptr && queryClose (false))
        if (const auto c = currentCell(); c >= 1)
            device->changePreset (c - 1);
}

// The bank and slot commands never ask: the edits stay in the previous cell's preset in memory, unsaved.

void VyrEditorManager::nextBank()
{
    if (const auto device = deviceManager.getDevice())
        if (const auto c = currentCell(); c <= lastCell - cellsPerBank)
            device->changePreset (c / cellsPerBank * cellsPerBank + cellsPerBank);
}

void VyrEditorManager::prevBank()
{
    if (const auto device = deviceManager.getDevice())
        if (const auto c = currentCell(); c / cellsPerBank >= 1)
            device->changePreset (c / cellsPerBank * cellsPerBank - cellsPerBank);
}

void VyrEditorManager::selectPresetCell (int slot)
{
    if (const auto device = deviceManager.getDevice())
        device->selectBankPreset (slot);
}

void VyrEditorManager::cutPreset()
{
    undoManager.cut (currentCell());
}
void VyrEditorManager::copyPreset()
{
    undoManager.copy (currentCell());
}
void VyrEditorManager::pastePreset()
{
    undoManager.paste (currentCell());
}
void VyrEditorManager::clearPreset()
{
    undoManager.clear (shownCell);
}

void VyrEditorManager::removeSelectedEffect()
{
    if (const auto index = presetPage->getChainSelectedIndex(); index >= 0)
        undoManager.removeEffect (currentCell(), index);
}

void VyrEditorManager::showSelectedEffectMenu()
{
    if (auto* chain = presetPage->getChainEditor())
        chain->showItemMenu (nullptr, nullptr);
}

void VyrEditorManager::copyReportToClipboard()
{
    if (const auto preset = deviceManager.getEditPreset())
        putTextOnClipboard (writePresetReport (deviceManager, currentCell(), preset));
}

void VyrEditorManager::showControllerAssignment()
{
    if (const auto preset = presetPage->makePresetFromChain())
        showControllerAssignment (preset, preset->getSelection(), -2);
}

void VyrEditorManager::showControllerAssignment (std::shared_ptr<VyrPresetData> preset, int effect, int param)
{
    if (onControllerAssignment)
        onControllerAssignment (std::move (preset), effect, param);
}

void VyrEditorManager::importPresetAskUser()
{
    if (auto* files = getFileManager(); files != nullptr && queryClose (false))
        files->importPresetAskUser (currentCell());
}

void VyrEditorManager::exportCurrentPreset()
{
    if (auto* files = getFileManager())
        files->exportCurrentPresetAskUser();
}

void VyrEditorManager::importPresetsFromFile (const juce::File& file)
{
    if (auto* files = getFileManager())
        files->restoreBackup (cmn::FileURL (file));
}

void VyrEditorManager::createBackup()
{
    if (auto* files = getFileManager())
        files->createBackupAskUser();
}

void VyrEditorManager::toggleTuner()
{
    if (const auto device = deviceManager.getDevice())
        device->toggleTunerPopup();
}

void VyrEditorManager::toggleEffectState (int effect)
{
    if (const auto on = deviceManager.isEffectEnabled (currentCell(), effect); on.has_value() && effect >= 0)
        undoManager.changeEffectState (currentCell(), effect, ! *on);
}

void VyrEditorManager::resetEffectParams (int effect)
{
    if (effect >= 0)
        undoManager.resetEffectParams (currentCell(), effect);
}

void VyrEditorManager::renamePresetCell (int cell, const juce::String& name)
{
    if (name == deviceManager.getPresetName (cell))
        return;

    if (cell == shownCell)
        return (void) undoManager.setPresetName (currentCell(), name);

    const juce::ScopedLock lock (deviceManager.getPresetLock());
    deviceManager.setPresetName (cell, name);

    if (const auto device = deviceManager.getDevice())
        device->notifyPresetManagerAboutChanges (cell);
}

void VyrEditorManager::importPresetFileToCell (const juce::File& file, int cell)
{
    auto* files = getFileManager();

    if (files == nullptr || ! files->canOpenFile (file.getFullPathName()) || ! queryClose (false))
        return;

    if (cell != currentCell())
        changeCell (deviceManager.selectPreset (cell, this));

    files->importPresetFile (cmn::FileURL (file), cell);
}

void VyrEditorManager::movePresetCell (int from, int to)
{
    if (const auto device = deviceManager.getDevice(); device != nullptr && from != to)
        device->movePresetCell (from, to);
}

void VyrEditorManager::applyPresetDataToCurrentCell (const std::shared_ptr<VyrPresetData>& preset)
{
    if (preset == nullptr)
        return;

    undoManager.changeCellData (currentCell(), preset);
    juce::MessageManager::callAsync (
        [view = juce::Component::SafePointer (this), preset]
        {
            if (view != nullptr)
                view->presetPage->refreshFromPreset (preset->clone(), ChangeFlag::assignments);
        });
}

cmn::ChainItemPtr VyrEditorManager::createChainItemForEffect (int typeId)
{
    const auto device = deviceManager.getDevice();
    auto* chain = presetPage->getChainEditor();

    if (device == nullptr || chain == nullptr)
        return {};

    const auto effect = device->getEffectFactory().createEffectInfo (typeId);
    return effect != nullptr ? chain->createItem (effect, true) : cmn::ChainItemPtr();
}

void VyrEditorManager::toggleFavouriteEffect (EffectTypeId typeId)
{
    if (const auto device = deviceManager.getDevice())
    {
        auto& factory = device->getEffectFactory();
        const auto entry = factory.getEffectInfo (typeId);
        factory.setFavourite (typeId, entry != nullptr && entry->getRank() > 0 ? 0 : 1);
    }
}

//==============================================================================
void VyrEditorManager::performPresetCommand (juce::CommandID id)
{
    if (id >= commands::bankPresetA && id <= commands::bankPresetD)
        return selectPresetCell (id - commands::bankPresetA);

    // clang-format off
    static const std::pair<juce::CommandID, void (VyrEditorManager::*)()> table[] {
        { commands::createBackup,          &VyrEditorManager::createBackup },
        { commands::importPreset,          &VyrEditorManager::importPresetAskUser },
        { commands::exportPreset,          &VyrEditorManager::exportCurrentPreset },
        { commands::cutPreset,             &VyrEditorManager::cutPreset },
        { commands::copyPreset,            &VyrEditorManager::copyPreset },
        { commands::pastePreset,           &VyrEditorManager::pastePreset },
        { commands::clearPreset,           &VyrEditorManager::clearPreset },
        { commands::removeEffect,          &VyrEditorManager::removeSelectedEffect },
        { commands::selectedEffectOptions, &VyrEditorManager::showSelectedEffectMenu },
        { commands::controllerAssign,      &VyrEditorManager::showControllerAssignment },
        { commands::showAudition,          &VyrEditorManager::showAudition },
        { commands::nextPreset,            &VyrEditorManager::nextPreset },
        { commands::prevPreset,            &VyrEditorManager::prevPreset },
        { commands::undo,                  &VyrEditorManager::undo },
        { commands::redo,                  &VyrEditorManager::redo },
        { commands::nextBank,              &VyrEditorManager::nextBank },
        { commands::prevBank,              &VyrEditorManager::prevBank },
        { commands::copyPresetReport,      &VyrEditorManager::copyReportToClipboard },
        { commands::impulsesManager,       &VyrEditorManager::showImpulsesPage },
        { commands::showTuner,             &VyrEditorManager::toggleTuner },
    };
    // clang-format on

    if (id == commands::restoreBackup)
        return importPresetsFromFile ({});

    if (id == commands::saveChanges)
        return (void) commitChanges();

    if (const auto* entry =
            std::ranges::find (table, id, &std::pair<juce::CommandID, void (VyrEditorManager::*)()>::first);
        entry != std::end (table))
        return (this->*entry->second)();

    if (sideParts.performCommand)
        sideParts.performCommand (id);
}

void VyrEditorManager::showAudition()
{
    if (toolbar != nullptr)
        toolbar->triggerAuditionClick();
}

void VyrEditorManager::showImpulsesPage()
{
    if (sideParts.performCommand)
        sideParts.performCommand (commands::impulsesManager);
}

void VyrEditorManager::lobbyShown (bool shown)
{
    if (shown)
        return;

    if (toolbar != nullptr)
        toolbar->refreshTooltips();

    // The online page's strip is its own, so it learns the keys that were changed in the lobby here too.
    if (onlineBrowser != nullptr)
        for (auto* child : onlineBrowser->getChildren())
            if (auto* onlineToolbar = dynamic_cast<VyrOnlineToolbar*> (child))
                onlineToolbar->refreshTooltips();
}

//==============================================================================
bool VyrEditorManager::openFiles (const cmn::FileURL& url)
{
    const juce::ScopedValueSetter waiting (busy, true);
    juce::MouseCursor::showWaitCursor();
    const auto file = url.getLocalFile();

    if (file.getFileExtension().equalsIgnoreCase (juce::String (".") + cmn::Localization::languageFileExtension))
    {
        if (file.existsAsFile())
            if (auto* services = cmn::AppServices::peekInstance())
                services->getLocalization().installLanguageFile (file);
    }
    else if (auto* files = getFileManager())
    {
        PresetFile content;

        if (loadPresetFile (url, content, true).wasOk() && ! content.entries.empty())
        {
            if (content.entries.size() == 1)
                files->importPresetFile (url, currentCell());
            else
                importPresetsFromFile (file);
        }
    }

    juce::MouseCursor::hideWaitCursor();
    return false;
}

bool VyrEditorManager::isInterestedInFileDrag (const juce::StringArray& files)
{
    return onAudioFileDropped != nullptr && ! files.isEmpty() && isAudioFile (files[0]);
}

bool VyrEditorManager::isAudioFile (const juce::String& path)
{
    const juce::File file (path);

    if (path.isEmpty() || ! juce::File::isAbsolutePath (path) || ! file.existsAsFile())
        return false;

    auto* services = cmn::AppServices::peekInstance();
    return services != nullptr
           && std::unique_ptr<juce::AudioFormatReader> (services->getFormatManager().createReaderFor (file)) != nullptr;
}

void VyrEditorManager::fileDragEnter (const juce::StringArray&, int, int)
{
    setDragOver (true);
}
void VyrEditorManager::fileDragExit (const juce::StringArray&)
{
    setDragOver (false);
}

void VyrEditorManager::filesDropped (const juce::StringArray& files, int, int)
{
    setDragOver (false);

    if (! files.isEmpty() && isAudioFile (files[0]) && onAudioFileDropped)
        onAudioFileDropped (juce::File (files[0]));
}

bool VyrEditorManager::isInterestedInDragSource (const SourceDetails& details)
{
    return onAudioFileDropped != nullptr
           && dynamic_cast<cmn::AudioFileDragSource*> (details.sourceComponent.get()) != nullptr;
}

void VyrEditorManager::itemDragEnter (const SourceDetails&)
{
    setDragOver (true);
}

void VyrEditorManager::itemDragExit (const SourceDetails&)
{
    setDragOver (false);
}

void VyrEditorManager::itemDropped (const SourceDetails& details)
{
    if (dragOver)
        setDragOver (false);

    if (dynamic_cast<cmn::AudioFileDragSource*> (details.sourceComponent.get()) == nullptr)
        return;

    if (const auto path = details.description.toString(); isAudioFile (path) && onAudioFileDropped)
        onAudioFileDropped (juce::File (path));
}

void VyrEditorManager::setDragOver (bool over)
{
    dragOver = over;
    repaint();
}

} // namespace vyr
