#include "ui/mainwindow/VyrAppAdapter.h"

#include "base/Deliverable.h"
#include "base/VyrCommands.h"
#include "engine/VyrFileManager.h"
#include "ui/chain/VyrChainEditor.h"
#include "ui/editor/VyrEditorManager.h"
#include "ui/mainwindow/VyrClientWnd.h"
#include "ui/mainwindow/VyrMain.h"
#include "widgets/look/VyrDrawUtils.h"

namespace vyr
{

namespace
{
constexpr auto preventScreensaverKey = "vyr.prevent.screensaver";
constexpr auto effectTooltipsKey = VyrPresetEffectsEditor::showTooltipsKey;
constexpr auto splitterBypassKey = VyrChainEditor::bypassSwitchesKey;
constexpr auto autoSaveKey = VyrEditorManager::autoSaveKey;
constexpr auto backupTemplateKey = VyrFileManager::backupNameTemplateKey;
constexpr auto dontShowQuickStartKey = "vyr.dont.show.quick-start";
constexpr auto dontShowOnlineGuideKey = "vyr.dont.show.online-guide";
constexpr auto flatEffectControlsKey = "vyr.flat.effect.controls";
} // namespace

VyrAppAdapter::VyrAppAdapter (VyrMain& owner, VyrMidiCtrlManager::Context midiContext)
    : app (owner),
      midiCtrlManager (std::make_shared<VyrMidiCtrlManager> (std::move (midiContext)))
{
    for (const auto* kind : { "vyr.backup", "vyr.preset", "vyr.impulse" })
        app.registerRecentKind (kind);

    if (! cmn::linkedDeliverable.isPlugIn)
    {
        app.registerRecentKind ("vyr.audio");
        startTimer (startupRetryMilliseconds);
    }
}

VyrAppAdapter::~VyrAppAdapter()
{
    // In the plug-in the adapter goes long before static destruction, which would otherwise free the pictures.
    VyrDrawUtils::releaseImages();
    stopTimer();
    shutdown();
}

void VyrAppAdapter::setAudioObjects (std::shared_ptr<VyrDeviceManager> processor,
                                     std::shared_ptr<TransportControl> newTransport,
                                     std::shared_ptr<cmn::LevelWatcher> masterWatcher)
{
    deviceManager = std::move (processor);
    transport = std::move (newTransport);
    masterLevelWatcher = std::move (masterWatcher);
}

void VyrAppAdapter::shutdown()
{
    // The device may still be running: it must stop playing the processor before the processor goes.
    if (transport != nullptr && deviceManager != nullptr)
        transport->clearProcessor();

    if (deviceManager != nullptr)
        deviceManager->setPlayHead (nullptr);

    deviceManager.reset();
    transport.reset();
    masterLevelWatcher.reset();
    midiCtrlManager.reset();
}

void VyrAppAdapter::timerCallback()
{
    if (deviceManager == nullptr)
        return;

    if (deviceStarted)
        return stopTimer();

    postStartupCommand();
}

//==============================================================================
void VyrAppAdapter::showMessage (const juce::String& text, std::function<void (int)> answered)
{
    if (text.isNotEmpty())
        cmn::AppServices::showMessageAsync (text, std::move (answered), juce::translate ("OK"));
}

const juce::String& VyrAppAdapter::getTrademarkNotice()
{
    static const auto text = juce::translate ("Trademark Legal Notice");
    return text;
}

const juce::String& VyrAppAdapter::getTrademarkNoticeBody()
{
    static const auto text = juce::translate (
        "All product names, trademarks and registered trademarks are property of their respective owners. All "
        "companies, products and service names used in this application are for identification purposes only. Use of "
        "these names, trademarks and brands does not imply endorsement.");
    return text;
}

bool VyrAppAdapter::isAudioFile (const juce::String& path) const
{
    // The application base is the services that the editor reads with, so both know the same formats.
    return VyrEditorManager::isAudioFile (path);
}

void VyrAppAdapter::saveMappings()
{
    auto& settings = app.getSettings();
    auto& commandManager = app.getCommandManager();

    // Before the window has registered its commands every key would count as changed, and before a device was
    // attached the controller mappings have not been read: what the file holds stays.
    if (commandManager.getNumCommands() > 0)
    {
        settings.removeValue (keyMappingsKey);

        if (auto xml = commandManager.getKeyMappings()->createXml (true))
            settings.setValue (keyMappingsKey, xml.get());
    }

    if (auto* mappings = midiCtrlManager != nullptr ? midiCtrlManager->getMappingSet() : nullptr)
    {
        settings.removeValue (VyrMidiCtrlMappingSet::settingsKey);

        if (auto xml = mappings->toXml())
            settings.setValue (VyrMidiCtrlMappingSet::settingsKey, xml.get());
    }

    settings.saveIfNeeded();
}

bool VyrAppAdapter::hasCopiedPreset() const
{
    auto* window = dynamic_cast<VyrClientWnd*> (app.getMainComponent());
    auto* editor = window != nullptr ? window->getShownEditor() : nullptr;
    return editor != nullptr && editor->canPaste();
}

std::shared_ptr<VyrDevice> VyrAppAdapter::getCurrentDevice() const
{
    auto* window = dynamic_cast<VyrClientWnd*> (app.getMainComponent());
    return window != nullptr ? window->getCurrentDevice() : nullptr;
}

void VyrAppAdapter::postStartupCommand()
{
    juce::MessageManager::callAsync (
        []
        {
            if (auto* main = VyrMain::getInstance())
                main->invokeCommand (commands::initOnStartup, true);
        });
}

void VyrAppAdapter::passCommandLine (const juce::String& commandLine)
{
    if (auto* window = dynamic_cast<VyrClientWnd*> (app.getMainComponent()))
        window->processCommandLine (commandLine);
}

void VyrAppAdapter::setDefaultSettings (juce::PropertiesFile& settings)
{
    settings.setValue (checkUpdatesKey, checkUpdatesByDefault);
    settings.setValue (dontShowQuickStartKey, false);
    settings.setValue (backupTemplateKey, VyrFileManager::defaultBackupNameTemplate);
    settings.setValue (autoSaveKey, false);
    settings.setValue (flatEffectControlsKey, false);
}

//==============================================================================
void VyrAppAdapter::write (const char* key, const juce::var& value)
{
    auto& settings = app.getSettings();
    settings.setValue (key, value);
    settings.saveIfNeeded();
}

bool VyrAppAdapter::isScreensaverPrevented() const
{
    return app.getSettings().getBoolValue (preventScreensaverKey, false);
}

void VyrAppAdapter::setScreensaverPrevented (bool prevent)
{
    juce::Desktop::setScreenSaverEnabled (! prevent);
    write (preventScreensaverKey, prevent);
}

bool VyrAppAdapter::isCheckUpdatesOnStartup() const
{
    return app.getSettings().getBoolValue (checkUpdatesKey, checkUpdatesByDefault);
}

void VyrAppAdapter::setCheckUpdatesOnStartup (bool check)
{
    write (checkUpdatesKey, check);
}

bool VyrAppAdapter::isShowEffectTooltips() const
{
    return app.getSettings().getBoolValue (effectTooltipsKey, true);
}

void VyrAppAdapter::setShowEffectTooltips (bool show)
{
    write (effectTooltipsKey, show);
}

bool VyrAppAdapter::isShowSplitterBypassSwitch() const
{
    return app.getSettings().getBoolValue (splitterBypassKey, false);
}

void VyrAppAdapter::setShowSplitterBypassSwitch (bool show)
{
    write (splitterBypassKey, show);
}

bool VyrAppAdapter::isAutoSaveChanges() const
{
    return app.getSettings().getBoolValue (autoSaveKey, false);
}

void VyrAppAdapter::setAutoSaveChanges (bool autoSave)
{
    write (autoSaveKey, autoSave);
}

juce::String VyrAppAdapter::getBackupNameTemplate() const
{
    return app.getSettings().getValue (backupTemplateKey);
}

void VyrAppAdapter::setBackupNameTemplate (const juce::String& text)
{
    write (backupTemplateKey, text);
}

void VyrAppAdapter::markHaveAnyBackup()
{
    write (VyrFileManager::haveAnyBackupKey, true);
}

bool VyrAppAdapter::isQuickStartSuppressed() const
{
    return quickStartShown || app.getSettings().getBoolValue (dontShowQuickStartKey, false);
}

void VyrAppAdapter::setDontShowQuickStart (bool dontShow)
{
    write (dontShowQuickStartKey, dontShow);
}

bool VyrAppAdapter::isOnlineGuideSuppressed() const
{
    return onlineGuideShown || app.getSettings().getBoolValue (dontShowOnlineGuideKey, false);
}

void VyrAppAdapter::setDontShowOnlineGuide (bool dontShow)
{
    write (dontShowOnlineGuideKey, dontShow);
}

} // namespace vyr
