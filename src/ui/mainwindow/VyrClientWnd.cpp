#include "ui/mainwindow/VyrClientWnd.h"

#include "app/CommandLineParser.h"
#include "app/OnlineUtils.h"
#include "base/Deliverable.h"
#include "base/ResourceImage.h"
#include "res/Images.h"
#include "ui/mainwindow/VyrCommandTable.h"
#include "ui/mainwindow/VyrMain.h"
#include "ui/mainwindow/VyrQuickStartWizard.h"
#include "ui/mainwindow/VyrWelcomeView.h"
#include "widgets/dialogs/CallOutDialog.h"

namespace vyr
{

namespace
{
constexpr auto audioDeviceSelectedKey = "vyr.audio.device.selected";
constexpr auto updateDocument = "/korvane_vrd.json";
constexpr int defaultWidth = 1366, defaultHeight = 768;

float toGain (float dB)
{
    return dB > -100.0f ? std::pow (10.0f, dB * 0.05f) : 0.0f;
}

template <typename Function>
void postWhileAlive (juce::Component* component, Function&& work)
{
    juce::MessageManager::callAsync (
        [safe = juce::Component::SafePointer (component), work = std::forward<Function> (work)]
        {
            if (safe != nullptr)
                work();
        });
}
} // namespace

VyrClientWnd::VyrClientWnd (VyrDeviceManager& processor, VyrAppAdapter& appAdapter)
    : deviceManager (processor),
      adapter (appAdapter)
{
    onInputMode = [this] (int mode) { deviceManager.setInputMode ((InputMode) (mode < 0 ? 0 : std::min (mode, 2))); };
    onInputLevel = [this] (float dB) { deviceManager.setInputGain (toGain (dB), true); };
    onOutputLevel = [this] (float dB) { deviceManager.setOutputGain (toGain (dB), true); };
}

VyrClientWnd::~VyrClientWnd()
{
    auto& app = *VyrMain::getInstance();

    if (auto* keys = app.getCommandManager().getKeyMappings())
        removeKeyListener (keys);

    deviceManager.removeListener (this);

    if (auto device = deviceManager.getDevice(); device != nullptr && device->isTunerPopupShown())
        device->showTunerPopup (false);

    cmn::ModalDialog::deleteAll (this);

    if (ownsDevice)
        deviceManager.closeDevice();

    adapter.saveMappings();
}

bool VyrClientWnd::initialise()
{
    ClientWndBase::initialise();
    setOpaque (true);
    setSize (defaultWidth, defaultHeight);
    windowIcon = cmn::loadImageResource (res::windowIcon);
    currentDevice.reset();

    // Shortcuts reach the key mappings through this component, also while no view has the focus.
    setWantsKeyboardFocus (true);

    auto& commandManager = VyrMain::getInstance()->getCommandManager();
    commandManager.registerAllCommandsForTarget (this);

    auto* keys = commandManager.getKeyMappings();
    keys->resetToDefaultMappings();

    if (auto stored = VyrMain::getInstance()->getSettings().getXmlValue (VyrAppAdapter::keyMappingsKey))
        keys->restoreFromXml (*stored);

    addKeyListener (keys);
    showInitialView();
    deviceManager.addListener (this);

    // A plug-in's processor opens its device before the host asks for an editor.
    if (deviceManager.isDeviceOpen())
        showDocument (deviceManager.getDevice());

    return true;
}

//==============================================================================
EditorCommands* VyrClientWnd::getShownEditor() const
{
    return getViewKind() == ViewKind::editor ? dynamic_cast<EditorCommands*> (getCurrentView().get()) : nullptr;
}

EditorCommands* VyrClientWnd::getKeptEditor() const
{
    return dynamic_cast<EditorCommands*> (getEditorView().get());
}

juce::String VyrClientWnd::getLatestVersionURL()
{
    return cmn::OnlineUtils::getSiteURL() + updateDocument;
}

std::shared_ptr<cmn::LobbyViewBase> VyrClientWnd::createLobbyView()
{
    return makeLobbyView != nullptr ? makeLobbyView (*this) : nullptr;
}

std::shared_ptr<cmn::ViewBase> VyrClientWnd::createWelcomeView()
{
    return std::make_shared<VyrWelcomeViewImpl>();
}

std::shared_ptr<cmn::EditorViewBase> VyrClientWnd::createEditorView (std::shared_ptr<cmn::DocBase> document)
{
    return makeEditorView != nullptr ? makeEditorView (*this, std::move (document)) : nullptr;
}

void VyrClientWnd::documentChanged (std::shared_ptr<cmn::DocBase> document)
{
    if (auto device = std::dynamic_pointer_cast<VyrDevice> (document); device != nullptr && device != currentDevice)
        currentDevice = std::move (device);
}

void VyrClientWnd::showDocument (std::shared_ptr<VyrDevice> device)
{
    if (device == currentDevice)
        return;

    currentDevice = device;

    if (device != nullptr && makeEditorView != nullptr)
        showView (ViewKind::editor, device);
    else if (device == nullptr)
        showView (ViewKind::welcome);
}

void VyrClientWnd::deviceOpened()
{
    showDocument (deviceManager.getDevice());
}

void VyrClientWnd::deviceClosed()
{
    if (currentDevice != nullptr)
    {
        currentDevice.reset();
        showView (ViewKind::welcome);
    }
}

void VyrClientWnd::viewChanged (std::shared_ptr<cmn::ViewBase> view)
{
    if (dynamic_cast<EditorCommands*> (view.get()) != nullptr && pendingCommandLine.isNotEmpty())
        processCommandLine (std::exchange (pendingCommandLine, {}));

    sendChangeMessage();
}

bool VyrClientWnd::processCommandLine (const juce::String& commandLine)
{
    cmn::CommandLineParser parser;

    if (parser.parse (commandLine) != cmn::CommandLineParser::Result::ok)
        return false;

    auto* editor = getKeptEditor();

    if (editor == nullptr)
        return false;

    for (const auto& argument : parser.getPositionalArguments())
    {
        if (argument.isEmpty())
            continue;

        if (const cmn::FileURL file (argument); file.existsAsFile() && editor->openFiles (file))
            return true;
    }

    return false;
}

//==============================================================================
std::optional<juce::String> VyrClientWnd::findLanguageFile (const juce::StringArray& paths)
{
    const juce::String wanted = juce::String (".") + cmn::Localization::languageFileExtension;

    for (const auto& path : paths)
    {
        const auto dot = path.lastIndexOfChar ('.');

        if (dot >= 0 && dot > path.lastIndexOfChar ('/') && path.substring (dot).equalsIgnoreCase (wanted))
            return path;
    }

    return std::nullopt;
}

bool VyrClientWnd::isInterestedInFileDrag (const juce::StringArray& files)
{
    return findLanguageFile (files).has_value();
}

void VyrClientWnd::filesDropped (const juce::StringArray& files, int, int)
{
    if (const auto path = findLanguageFile (files))
        postWhileAlive (this, [file = juce::File (*path)]
                        { VyrMain::getInstance()->getLocalization().installLanguageFile (file); });
}

//==============================================================================
void VyrClientWnd::editorShownFirstTime()
{
    runStartupSequence();
}

void VyrClientWnd::runStartupSequence()
{
    auto transport = adapter.getTransport();
    const bool switchedOff = transport != nullptr && ! transport->isOutputOff();

    if (switchedOff)
        transport->setOutputOff (true, true);

    showQuickStartIfWanted (
        [this, switchedOff]
        {
            // In a host there is no device to ask about and no setting to switch the check off.
            if (! ownsDevice)
                return checkForUpdatesSoon (false);

            auto& settings = VyrMain::getInstance()->getSettings();

            if (! settings.getBoolValue (audioDeviceSelectedKey, false))
                cmn::AppBase::askUserForAudioDeviceSelect (
                    []
                    {
                        auto& app = *VyrMain::getInstance();
                        app.getSettings().setValue (audioDeviceSelectedKey, true);
                        app.getSettings().saveIfNeeded();
                        cmn::postCommandAsync (commands::audioDevices);
                    });

            postWhileAlive (this,
                            [this, switchedOff]
                            {
                                if (auto output = adapter.getTransport();
                                    output != nullptr && switchedOff && output->isOutputOff())
                                    output->setOutputOff (false, true);
                            });

            checkForUpdatesSoon (true);
        });
}

void VyrClientWnd::checkForUpdatesSoon (bool onlyIfWanted)
{
    startupUpdateTimer.check = [this, onlyIfWanted]
    {
        if (! onlyIfWanted || adapter.isCheckUpdatesOnStartup())
            checkForUpdates (false);
    };
    startupUpdateTimer.startTimer (startupUpdateDelayMilliseconds);
}

void VyrClientWnd::showQuickStartIfWanted (std::function<void()> then)
{
    if (! adapter.isQuickStartSuppressed())
    {
        adapter.markQuickStartShown();
        VyrQuickStartWizard::showQuickStart (this,
                                             [safe = juce::Component::SafePointer (this), then = std::move (then)]
                                             {
                                                 if (safe != nullptr && then != nullptr)
                                                     then();
                                             });
        return;
    }

    postWhileAlive (this,
                    [then = std::move (then)]
                    {
                        if (then != nullptr)
                            then();
                    });
}

//==============================================================================
void VyrClientWnd::cellSelected (int cell, juce::CommandID)
{
    if (auto* selector = cellSelector.getComponent())
        selector->removeListener (this);

    cellSelector = nullptr;
    auto* editor = getShownEditor();

    if (cell < 0 || editor == nullptr)
        return;

    if (editor->getEditorMode() != 0)
        editor->setEditorMode (0, true);

    editor->saveChainToCell (cell);
}

void VyrClientWnd::saveChainAsPresetAskCell()
{
    if (auto* previous = cellSelector.getComponent())
        previous->removeListener (this);

    auto selector = std::make_unique<VyrCellSelector> (deviceManager);
    selector->addListener (this);
    cellSelector = selector.get();
    cmn::CallOutDialog::launch (juce::translate ("Select a preset cell to save the effects chain"),
                                std::move (selector), {});
}

} // namespace vyr
