// The main window's commands: each finds the object that owns the action when it runs, and does nothing when that is
// missing.

#include "app/OnlineUtils.h"
#include "base/Deliverable.h"
#include "ui/mainwindow/VyrClientWnd.h"
#include "ui/mainwindow/VyrCommandTable.h"
#include "ui/mainwindow/VyrMain.h"
#include "ui/mainwindow/VyrPopupMenus.h"
#include "ui/mainwindow/VyrQuickStartWizard.h"

namespace vyr
{

namespace
{
using namespace commands;

enum class Needs
{
    keptEditor,         ///< also while the settings view is over it
    shownEditor,        ///< the editor is the shown view
    editorPage,         ///< the shown editor, on its editor page rather than the online browser
    idleEditor,         ///< the shown editor, with no cell being updated or stored
    focusInShownEditor, ///< the shown editor, and some component has the keyboard focus
};

struct PresetCommand
{
    juce::CommandID id;
    Needs needs;
};

// The commands on the presets, which the editor carries out itself.
constexpr PresetCommand presetCommands[] {
    { createBackup, Needs::keptEditor },
    { restoreBackup, Needs::keptEditor },
    { saveChanges, Needs::keptEditor },
    { importPreset, Needs::editorPage },
    { exportPreset, Needs::editorPage },
    { cutPreset, Needs::editorPage },
    { copyPreset, Needs::editorPage },
    { pastePreset, Needs::editorPage },
    { clearPreset, Needs::editorPage },
    { removeEffect, Needs::editorPage },
    { selectedEffectOptions, Needs::editorPage },
    { controllerAssign, Needs::editorPage },
    { showAudition, Needs::editorPage },
    { nextPreset, Needs::idleEditor },
    { prevPreset, Needs::idleEditor },
    { undo, Needs::idleEditor },
    { redo, Needs::idleEditor },
    { nextBank, Needs::shownEditor },
    { prevBank, Needs::shownEditor },
    { bankPresetA, Needs::shownEditor },
    { bankPresetA + 1, Needs::shownEditor },
    { bankPresetA + 2, Needs::shownEditor },
    { bankPresetD, Needs::shownEditor },
    { copyPresetReport, Needs::shownEditor },
    { impulsesManager, Needs::shownEditor },
    { showTuner, Needs::shownEditor },
    { renamePreset, Needs::focusInShownEditor },
    { editPresetDescription, Needs::focusInShownEditor },
};

// The settings pages that commands open.
constexpr std::pair<juce::CommandID, int> lobbyPages[] {
    { options, 0 },
    { audioDevices, 1 },
    { midiOptions, 2 },
    { help, 5 },
};

bool isToolCommand (juce::CommandID id)
{
    return id >= globalOutput && id <= stopLooper && id != stopEverything;
}
} // namespace

bool VyrClientWnd::isSettingsCommand (juce::CommandID id) const
{
    return std::ranges::find (lobbyPages, id, &std::pair<juce::CommandID, int>::first) != std::end (lobbyPages);
}

juce::ApplicationCommandTarget* VyrClientWnd::getNextCommandTarget()
{
    return findFirstTargetParentComponent();
}

void VyrClientWnd::getAllCommands (juce::Array<juce::CommandID>& ids)
{
    ids.addArray (VyrCommandTable::getCommands (cmn::linkedDeliverable.isPlugIn));
}

void VyrClientWnd::getCommandInfo (juce::CommandID id, juce::ApplicationCommandInfo& info)
{
    auto* editor = getKeptEditor();

    if (auto own =
            VyrCommandTable::getInfo (id, cmn::linkedDeliverable.isPlugIn, editor != nullptr && editor->canPaste()))
        info = *own;
    else
        ClientWndBase::getCommandInfo (id, info);
}

bool VyrClientWnd::perform (const InvocationInfo& invocation)
{
    const auto id = invocation.commandID;
    const bool isPlugIn = cmn::linkedDeliverable.isPlugIn;

    if (! VyrCommandTable::getInfo (id, isPlugIn, true).has_value())
        return false;

    if (performEditorCommand (id) || performToolCommand (id))
        return true;

    if (const auto* page = std::ranges::find (lobbyPages, id, &std::pair<juce::CommandID, int>::first);
        page != std::end (lobbyPages))
    {
        showLobby (page->second);
        return true;
    }

    switch (id)
    {
        case editor:
            if (auto* kept = getKeptEditor(); kept == nullptr || kept->queryClose (false))
                if (auto* shown = getShownEditor(); shown != nullptr && shown->getEditorMode() != 0)
                    shown->setEditorMode (0, true);
            break;

        case discardChanges:
            discardAllChanges();
            break;
        case saveChainAsPreset:
            saveChainAsPresetAskCell();
            break;
        case factoryReset:
            deviceManager.resetToFactoryDefaults (true);
            break;
        case initOnStartup:
            performStartup();
            break;

        case commands::checkForUpdates:
            if (! juce::ModifierKeys::getCurrentModifiers().isCommandDown())
                ClientWndBase::checkForUpdates (true);
            break;

        case communityForum:
            cmn::OnlineUtils::openSitePage (cmn::OnlineUtils::forumsPath, TRANS ("The community forum"));
            break;

        case quickStartWizard:
            showQuickStartIfWanted (nullptr);
            break;

        case onlineGuideWizard:
            if (! adapter.isOnlineGuideSuppressed())
            {
                adapter.markOnlineGuideShown();
                VyrQuickStartWizard::showOnlineGuide (this);
            }
            break;

        case stopEverything:
            if (auto transport = adapter.getTransport(); transport != nullptr && getShownEditor() != nullptr)
                transport->stopAllPlayers();
            break;

        default: // no part of the program writes a device-scan log, and the drag notices need nothing
            break;
    }

    return true;
}

bool VyrClientWnd::performEditorCommand (juce::CommandID id)
{
    const auto* command = std::ranges::find (presetCommands, id, &PresetCommand::id);

    if (command == std::end (presetCommands))
        return false;

    auto* shown = getShownEditor();

    const bool allowed = [&]
    {
        switch (command->needs)
        {
            case Needs::keptEditor:
                return getKeptEditor() != nullptr;
            case Needs::shownEditor:
                return shown != nullptr;
            case Needs::editorPage:
                return shown != nullptr && shown->getEditorMode() == 0;
            case Needs::idleEditor:
                return shown != nullptr && ! shown->isBusy();
            case Needs::focusInShownEditor:
                break;
        }

        return shown != nullptr
               && (juce::Component::getCurrentlyFocusedComponent() != nullptr
                   || VyrPopupMenus::getFocusOfOpenMenu() != nullptr);
    }();

    if (allowed)
        (command->needs == Needs::keptEditor ? getKeptEditor() : shown)->performPresetCommand (id);

    return true;
}

bool VyrClientWnd::performToolCommand (juce::CommandID id)
{
    if (! isToolCommand (id))
        return false;

    if (auto* shown = getShownEditor())
        if (auto* tools = shown->getToolCommands())
            tools->performToolCommand (id);

    return true;
}

void VyrClientWnd::performStartup()
{
    if (cmn::linkedDeliverable.isPlugIn)
        return;

    if (adapter.isCheckUpdatesOnStartup())
        ClientWndBase::checkForUpdates (false);

    if (! adapter.hasDeviceStarted())
    {
        adapter.markDeviceStarted();
        deviceManager.openDevice();
    }
}

void VyrClientWnd::discardAllChanges()
{
    adapter.showMessage (juce::translate ("All unsaved changes will be lost. Are you sure you want to continue?"),
                         [safe = juce::Component::SafePointer (this)] (int result)
                         {
                             if (result != 1 || safe == nullptr)
                                 return;

                             if (auto* kept = safe->getKeptEditor())
                                 kept->revertChanges (true);
                         });
}

void VyrClientWnd::showLobby (int pageId)
{
    if (makeLobbyView != nullptr)
        showLobbyPage (pageId);
}

} // namespace vyr
