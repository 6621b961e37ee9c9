#pragma once

#include "base/LevelWatcher.h"
#include "engine/VyrDeviceManager.h"
#include "ui/mainwindow/TransportControl.h"

namespace vyr
{

class VyrMain;
class VyrDevice;

/** The product's companion of the application base: it holds the long-lived objects of the product, offers its
    settings by name and type, and posts the start-up command until it has run.

    In the plug-in only the MIDI controller manager exists: the host makes the processors. Every setter saves the
    settings at once. Message thread.
*/
class VyrAppAdapter : private juce::Timer
{
public:
    /** The key mappings that differ from the defaults; the stored name is misspelt and stays so. */
    static constexpr auto keyMappingsKey = "sortcuts";
    static constexpr auto checkUpdatesKey = "vyr.check.updates.on.startup";
    /** Written on a fresh settings file and read when the key is missing: no update check unless asked for. */
    static constexpr bool checkUpdatesByDefault = false;

    VyrAppAdapter (VyrMain&, VyrMidiCtrlManager::Context);
    ~VyrAppAdapter() override;

    /** The standalone program's processor, transport and master meter, made with its main window. */
    void setAudioObjects (std::shared_ptr<VyrDeviceManager>, std::shared_ptr<TransportControl>,
                          std::shared_ptr<cmn::LevelWatcher> masterLevelWatcher);

    /** Lets go of them in a safe order, before the application base shuts down. */
    void shutdown();

    const std::shared_ptr<VyrDeviceManager>& getDeviceManager() const noexcept { return deviceManager; }
    const std::shared_ptr<TransportControl>& getTransport() const noexcept { return transport; }
    const std::shared_ptr<cmn::LevelWatcher>& getMasterLevelWatcher() const noexcept { return masterLevelWatcher; }
    const std::shared_ptr<VyrMidiCtrlManager>& getMidiCtrlManager() const noexcept { return midiCtrlManager; }

    //==============================================================================
    /** Asks with "OK" and "Cancel". Nothing is shown for an empty text. */
    void showMessage (const juce::String& text, std::function<void (int)> answered);

    static const juce::String& getTrademarkNotice();
    static const juce::String& getTrademarkNoticeBody();

    /** Whether a registered audio format can read the file, as for a file dropped on the editor. */
    bool isAudioFile (const juce::String& path) const;

    /** Stores the keys that differ from the defaults and the controller mappings, where they have been loaded. */
    void saveMappings();

    bool hasCopiedPreset() const;

    /** The main window's device, or null. */
    std::shared_ptr<VyrDevice> getCurrentDevice() const;

    void postStartupCommand();

    /** Set by "InitOnStartup" just before it opens the device; the start-up command is then no longer posted. */
    void markDeviceStarted() noexcept { deviceStarted = true; }
    bool hasDeviceStarted() const noexcept { return deviceStarted; }
    void passCommandLine (const juce::String&);

    static void setDefaultSettings (juce::PropertiesFile&);

    //==============================================================================
    bool isScreensaverPrevented() const;
    void setScreensaverPrevented (bool);
    bool isCheckUpdatesOnStartup() const;
    void setCheckUpdatesOnStartup (bool);
    bool isShowEffectTooltips() const;
    void setShowEffectTooltips (bool);
    bool isShowSplitterBypassSwitch() const;
    void setShowSplitterBypassSwitch (bool);
    bool isAutoSaveChanges() const;
    void setAutoSaveChanges (bool);
    juce::String getBackupNameTemplate() const;
    void setBackupNameTemplate (const juce::String&);
    /** Notes that a backup exists, as the file manager does after each backup it makes. */
    void markHaveAnyBackup();

    /** True once the wizard has been offered in this run, too. */
    bool isQuickStartSuppressed() const;
    void setDontShowQuickStart (bool);
    void markQuickStartShown() noexcept { quickStartShown = true; }

    bool isOnlineGuideSuppressed() const;
    void setDontShowOnlineGuide (bool);
    void markOnlineGuideShown() noexcept { onlineGuideShown = true; }

    static constexpr int startupRetryMilliseconds = 3000;

private:
    void timerCallback() override;
    void write (const char* key, const juce::var& value);

    VyrMain& app;
    std::shared_ptr<VyrMidiCtrlManager> midiCtrlManager;
    std::shared_ptr<VyrDeviceManager> deviceManager;
    std::shared_ptr<TransportControl> transport;
    std::shared_ptr<cmn::LevelWatcher> masterLevelWatcher;
    bool quickStartShown = false, onlineGuideShown = false, deviceStarted = false;

    JUCE_DECLARE_NON_COPYABLE (VyrAppAdapter)
};

} // namespace vyr
