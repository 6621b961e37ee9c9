#include "standalone/VyrStandaloneMain.h"

#include "online/browser/VyrOnlineBrowser.h"
#include "standalone/DockedTools.h"
#include "standalone/StandaloneEditorTransport.h"
#include "standalone/StandaloneMidi.h"
#include "standalone/VyrFrameWindow.h"
#include "tools/audition/VyrAudition.h"
#include "tools/backingtrack/VyrAudioPlayer.h"
#include "tools/looper/VyrLooper.h"
#include "tools/recorder/VyrRecorder.h"
#include "tools/rhythm/VyrRhythmPatterns.h"
#include "tools/rhythm/VyrRhythmPlayer.h"
#include "tools/transport/MasterLevelWatcher.h"
#include "tools/tuner/VyrTunerPopup.h"
#include "ui/editor/VyrEditorManager.h"
#include "ui/editor/VyrEditorSideParts.h"
#include "ui/lobby/VyrLobbyView.h"
#include "ui/mainwindow/VyrClientWnd.h"
#include "ui/midi/VyrPresetAutoComp.h"

namespace vyr
{

VyrStandaloneMain::VyrStandaloneMain() : VyrMain (makeStandaloneMidiContext()) {}

VyrStandaloneMain::~VyrStandaloneMain()
{
    VyrStandaloneMain::shutdown();
}

std::unique_ptr<juce::Component> VyrStandaloneMain::createMainWindow (const juce::String& commandLine)
{
    auto parts = createClientWindow();

    if (parts.client == nullptr)
        return nullptr;

    parts.client->pendingCommandLine = commandLine.trim();
    return std::make_unique<VyrFrameWindow> (getApplicationName(), parts.processor, parts.client, *parts.transport);
}

juce::Result VyrStandaloneMain::saveSettingsBeforeQuit()
{
    const auto saved = VyrMain::saveSettingsBeforeQuit();
    const auto& processor = getAppAdapter().getDeviceManager();

    if (auto* audition = processor != nullptr ? dynamic_cast<VyrAudition*> (processor->getAudition()) : nullptr)
        if (const auto stored = audition->saveSettings(); saved.wasOk())
            return stored;

    return saved;
}

void VyrStandaloneMain::keepUnsavedEdits()
{
    const auto& processor = getAppAdapter().getDeviceManager();
    auto* client = dynamic_cast<VyrClientWnd*> (getMainComponent());

    if (processor == nullptr || client == nullptr)
        return;

    // The online browser plays what it shows in the edit slot, and puts the cell back as it closes; the cell's edits
    // were settled before it opened.
    auto* editor = dynamic_cast<VyrEditorManager*> (client->getEditorView().get());

    if (editor != nullptr && editor->isBrowserShown())
        return;

    // As the plug-in's editor does when it closes, but into a file, as there is no project to keep them.
    processor->keepEditForNextStart (editor != nullptr && editor->getUndoManager().hasChanges());
}

VyrStandaloneMain::ClientParts VyrStandaloneMain::createClientWindow()
{
    auto& adapter = getAppAdapter();
    auto& devices = getAudioDeviceManager();

    mixer = std::make_unique<OutputMixer>();
    devices.addAudioCallback (mixer.get());

    auto transport = std::make_shared<VyrTransport> (devices, *mixer);

    // The recorder joins the mixer first, and is there before the processor is attached to be tapped.
    auto recorder = std::make_shared<VyrRecorder> (*transport);
    transport->adoptPlayer (VyrTransport::Tool::recorder, recorder);
    transport->adoptPlayer (VyrTransport::Tool::rhythm, VyrRhythmPlayer::create (*transport, recorder.get()));
    transport->adoptPlayer (VyrTransport::Tool::backingTrack,
                            std::make_shared<VyrAudioPlayer> (*transport, recorder.get()));
    transport->adoptPlayer (VyrTransport::Tool::looper, std::make_shared<VyrLooper> (*transport));
    auto processor = std::make_shared<VyrDeviceManager> (adapter.getMidiCtrlManager());
    processor->setPlayHead (transport->getPlayHead());
    processor->setAudition (std::make_unique<VyrAudition>());
    processor->tunerPopupLauncher = &VyrTunerPopup::launch;
    auto masterLevel = std::make_shared<cmn::MasterLevelWatcher> (juce::translate ("Master output level"), *mixer);
    adapter.setAudioObjects (processor, transport, masterLevel);

    auto client = std::make_shared<VyrClientWnd> (*processor, adapter);
    client->makeEditorView = [weakTransport = std::weak_ptr (transport),
                              weakLevel = std::weak_ptr<cmn::LevelWatcher> (masterLevel),
                              &devices] (VyrClientWnd& window, auto)
    {
        auto view = std::make_shared<VyrEditorManager> (
            window.getDeviceManager(), false,
            std::make_shared<StandaloneEditorTransport> (weakTransport, weakLevel, window.getDeviceManager()));
        view->onControllerAssignment = [&editor = *view] (auto preset, int effect, int param)
        { showPresetAutoComp (editor, std::move (preset), effect, param); };
        auto tools = makeDockedTools (*view, weakTransport.lock(), devices);
        auto* toolCommands = tools.get();
        attachSideParts (*view, std::move (tools), toolCommands);
        attachOnlineBrowser (*view);
        return view;
    };

    client->makeLobbyView = [] (VyrClientWnd& window) { return std::make_shared<VyrLobbyView> (window); };

    if (! client->initialise())
        return {};

    return { client, processor, transport };
}

void VyrStandaloneMain::shutdown()
{
    // The processor and the transport go before the mixer, and the mixer before the device manager.
    getAppAdapter().shutdown();
    VyrRhythmPatterns::releaseInstance();

    if (mixer != nullptr)
    {
        getAudioDeviceManager().removeAudioCallback (mixer.get());
        mixer.reset();
    }

    VyrMain::shutdown();
}

} // namespace vyr
