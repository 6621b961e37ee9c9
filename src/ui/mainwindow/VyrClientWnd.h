#pragma once

#include "app/ClientWndBase.h"
#include "engine/VyrDeviceManager.h"
#include "ui/chain/VyrCellSelector.h"
#include "ui/mainwindow/EditorCommands.h"

namespace vyr
{

class VyrAppAdapter;

/** What fills the main window, in the program and as the plug-in's editor: the welcome view until the device is open,
    then the editor of the device, or the settings view. It carries out every application command, keeps the key
    mappings and takes dropped language files. Message thread.
*/
class VyrClientWnd : public cmn::ClientWndBase,
                     private VyrDeviceManagerListener,
                     public juce::ChangeBroadcaster,
                     private VyrCellSelector::Listener,
                     public juce::FileDragAndDropTarget
{
public:
    VyrClientWnd (VyrDeviceManager&, VyrAppAdapter&);
    ~VyrClientWnd() override;

    bool initialise() override;
    bool processCommandLine (const juce::String&) override;

    /** Run once the editor of the device is first shown. */
    juce::String pendingCommandLine;

    /** The program's window owns its device: it closes the device when it goes, and its first start asks for an audio
        device and checks for updates as the settings say. A plug-in's editor does none of these, for the device is
        its processor's and the host owns the audio. */
    bool ownsDevice = true;

    /** Each deliverable makes its own editor view and the settings view. Without a maker, that view is not offered. */
    std::function<std::shared_ptr<cmn::EditorViewBase> (VyrClientWnd&, std::shared_ptr<cmn::DocBase>)> makeEditorView;
    std::function<std::shared_ptr<cmn::LobbyViewBase> (VyrClientWnd&)> makeLobbyView;

    // For the controls that set the input. Levels in dB; -100 and less is silence.
    std::function<void (int)> onInputMode;
    std::function<void (float)> onInputLevel, onOutputLevel;

    /** The editor while it is the shown view, or null. */
    EditorCommands* getShownEditor() const;

    /** The editor, also while the settings view is over it, or null. */
    EditorCommands* getKeptEditor() const;

    const std::shared_ptr<VyrDevice>& getCurrentDevice() const noexcept { return currentDevice; }
    VyrDeviceManager& getDeviceManager() const noexcept { return deviceManager; }

    /** Shows the quick-start wizard unless it is unwanted, and runs the continuation when it has gone. */
    void showQuickStartIfWanted (std::function<void()> then);

    static constexpr int startupUpdateDelayMilliseconds = 2000;

    //==============================================================================
    juce::String getLatestVersionURL() override;
    std::shared_ptr<cmn::LobbyViewBase> createLobbyView() override;
    std::shared_ptr<cmn::ViewBase> createWelcomeView() override;
    std::shared_ptr<cmn::EditorViewBase> createEditorView (std::shared_ptr<cmn::DocBase>) override;
    void documentChanged (std::shared_ptr<cmn::DocBase>) override;
    void viewChanged (std::shared_ptr<cmn::ViewBase>) override;
    void editorShownFirstTime() override;

    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands (juce::Array<juce::CommandID>&) override;
    void getCommandInfo (juce::CommandID, juce::ApplicationCommandInfo&) override;
    bool perform (const InvocationInfo&) override;

    /** The commands that open a page of the settings, which their keys open from any other page too. */
    bool isSettingsCommand (juce::CommandID) const override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    /** The first path with the language files' extension, after its last dot that follows the last slash. */
    static std::optional<juce::String> findLanguageFile (const juce::StringArray& paths);

private:
    void deviceOpened() override;
    void deviceClosed() override;
    void cellSelected (int cell, juce::CommandID) override;
    void showDocument (std::shared_ptr<VyrDevice>);
    void runStartupSequence();

    bool performEditorCommand (juce::CommandID);
    bool performToolCommand (juce::CommandID);
    void performStartup();

    /** The quiet update check of the start, a moment after the quick start; only if the setting wants it, when asked.
     */
    void checkForUpdatesSoon (bool onlyIfWanted);
    void discardAllChanges();
    void saveChainAsPresetAskCell();
    void showLobby (int pageId);

    VyrDeviceManager& deviceManager;
    VyrAppAdapter& adapter;
    std::shared_ptr<VyrDevice> currentDevice;

    /** The call-out owns it. */
    juce::Component::SafePointer<VyrCellSelector> cellSelector;

    /** Runs the start's update check once, and goes with the window, so that a window closed before then leaves
        nothing behind. */
    struct StartupUpdateTimer final : juce::Timer
    {
        std::function<void()> check;

        void timerCallback() override
        {
            stopTimer();

            if (check != nullptr)
                check();
        }
    } startupUpdateTimer;

    JUCE_DECLARE_NON_COPYABLE (VyrClientWnd)
};

} // namespace vyr
