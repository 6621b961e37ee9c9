#pragma once

#include "app/BackgroundJobManager.h"
#include "base/AppServices.h"
#include "widgets/look/BaseLookAndFeel.h"

#include <juce_audio_devices/juce_audio_devices.h>

namespace cmn
{

/** The one object behind a running program, or behind all plug-in instances of a host.

    To the services it adds what has to do with screens and devices: the look-and-feels, commands, message boxes, the
    main window and the audio device. Its owner calls initialise, startApplication, closeApplication and shutdown in
    that order; an object that was never initialised writes nothing. Message thread.
*/
class AppBase : public AppServices, public juce::ApplicationCommandTarget
{
public:
    enum class LookAndFeelMode
    {
        light,
        dark
    };

    AppBase();
    ~AppBase() override;

    /** Null while there is none. Any thread, even one that has crashed. */
    static AppBase* peekInstance() noexcept;

    //==============================================================================
    void initialise() override;

    /** Creates and shows the main window, if the product has one. */
    virtual void startApplication (const juce::String& commandLine);

    /** Cancels every modal component and deletes the main window. */
    virtual void closeApplication();

    void shutdown() override;

    /** Ends the program unless the editor view refuses. Does nothing in a host. */
    virtual void quitRequested();

    /** Ends the program without a question, as when the system asks it to: what is unsaved is kept where the next
        start finds it, and a failure to save is logged, as nobody may be there to read a box. Does nothing in a host.
     */
    void quitWithoutAsking();

    virtual bool moreThanOneInstanceAllowed() const { return false; }

    /** File arguments arrive as absolute paths. */
    virtual void anotherInstanceStarted (const juce::String& newCommandLine) { commandLine = newCommandLine; }

    virtual void foregroundStateChanged (bool /*isForeground*/) {}
    virtual void welcomeViewShown() {}
    virtual void suspended() {}
    virtual void resumed() {}

    /** Called on the thread that crashed, just before the process ends. It may ask for a restart. */
    virtual void handleSystemError (const juce::String& /*systemText*/, void* /*crashInfo*/, bool& /*restart*/,
                                    juce::String& /*restartParameters*/)
    {
    }

    //==============================================================================
    /** Null in the plug-in. */
    juce::Component* getMainWindow() const noexcept { return mainWindow.get(); }

    /** The stored window state, or else a place in the middle of the screen. */
    juce::String getWindowPos();
    void saveWindowPos (const juce::String& windowState);

    /** Whether the editor holds a copied preset. */
    virtual bool queryEditorState() { return false; }

    void refreshMenuBar();
    void setLookAndFeelMode (LookAndFeelMode);

    /** Opens a FullClientDialog over the main component. False when there is none, or no content. */
    bool showFullClientDialog (const juce::String& title, std::unique_ptr<juce::Component> content,
                               bool showDismissButton, bool dismissOnOutsideClick, float dimAmount);

    //==============================================================================
    juce::ApplicationCommandManager& getCommandManager();

    /** Offers the command to the command manager, the main component and the main window, until one takes it. */
    bool invokeCommand (juce::CommandID, bool asynchronously) override;

    /** All three are empty for a command that is not registered. */
    juce::String getCommandName (juce::CommandID);
    juce::String getCommandDescription (juce::CommandID);
    juce::String getCommandKeysText (juce::CommandID);

    /** The command's description with its keys in brackets. The client may be null. */
    void setCommandTooltip (juce::SettableTooltipClient* client, juce::CommandID);

    juce::ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }
    void getAllCommands (juce::Array<juce::CommandID>&) override;
    void getCommandInfo (juce::CommandID, juce::ApplicationCommandInfo&) override;
    bool perform (const InvocationInfo&) override;

    //==============================================================================
    /** Opens the stored device, or else the default one, on first use. Never used in the plug-in. */
    juce::AudioDeviceManager& getAudioDeviceManager();
    /** Stores the open device's state in the settings; does nothing while no device manager has been made. */
    void saveAudioDeviceState();

    /** The question of the first start. Any thread but the audio thread. */
    static void askUserForAudioDeviceSelect (std::function<void()> whenAgreed);

    /** Its threads start on first use. */
    BackgroundJobManager& getBackgroundJobs();

protected:
    virtual std::unique_ptr<juce::Component> createMainWindow (const juce::String& /*commandLine*/) { return nullptr; }
    virtual std::unique_ptr<BaseLookAndFeel> createLightLookAndFeel();
    virtual std::unique_ptr<BaseLookAndFeel> createDarkLookAndFeel();

    /** Not yet initialised. The plain one offers the system's device types: ALSA and JACK. */
    virtual std::unique_ptr<juce::AudioDeviceManager> createAudioDeviceManager();

    /** For a quit that cannot ask: keeps unsaved edits where the next start finds them. */
    virtual void keepUnsavedEdits() {}

    /** Writes what is kept between runs before the program quits; the quit shows a failure first. */
    virtual juce::Result saveSettingsBeforeQuit() { return getSettings().saveIfNeededQuietly(); }

    void showMessageBox (const MessageRequest&) override;

private:
    bool editorAgreesToClose();

    juce::String commandLine;
    std::unique_ptr<BaseLookAndFeel> lightLookAndFeel, darkLookAndFeel;
    std::unique_ptr<BackgroundJobManager> backgroundJobs;
    std::unique_ptr<juce::ApplicationCommandManager> commandManager;
    std::unique_ptr<juce::AudioDeviceManager> audioDeviceManager;
    std::unique_ptr<juce::TooltipWindow> tooltipWindow;
    std::unique_ptr<juce::Component> mainWindow;
};

} // namespace cmn
