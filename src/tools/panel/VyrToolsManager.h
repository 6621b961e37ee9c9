#pragma once

#include "app/BaseDockingPanel.h"
#include "engine/VyrMidiCtrlManager.h"
#include "tools/panel/VyrToolsEditor.h"
#include "ui/mainwindow/EditorCommands.h"

#include <span>

namespace vyr
{

class VyrDeviceManager;

/** The docked side panel of the standalone editor that holds the practice tools as tabbed pages, and the one place
    that maps the tool commands of the menus, the keys and the MIDI controllers onto the transport and the pages.

    A page that has not been given a maker has no tab. Message thread, where the controller manager reports its MIDI
    commands too.
*/
class VyrToolsManager : public cmn::BaseDockingPanel, public VyrMidiCtrlManager::Listener, public ToolCommands
{
public:
    /** The index of a page, and the argument of getPageTitle. */
    enum PageType
    {
        rhythmPage = 0,
        backingTrackPage = 1,
        recorderPage = 2,
        looperPage = 3,
        numPages = 4
    };

    using PageMaker = std::function<std::unique_ptr<VyrToolsEditor> (VyrToolsManager&)>;

    /** What the panel works with. Everything may be missing; then what needs it does nothing. */
    struct Context
    {
        juce::AudioDeviceManager* audioDeviceManager = nullptr;
        std::shared_ptr<VyrTransport> transport;
        VyrDeviceManager* deviceManager = nullptr;
        VyrMidiCtrlManager* midiCtrlManager = nullptr;

        /** Indexed by PageType. */
        std::array<PageMaker, numPages> pageMakers;
    };

    /** The parent is the editor that docks the panel. */
    VyrToolsManager (juce::Component* parent, Context);
    ~VyrToolsManager() override;

    juce::AudioDeviceManager* getAudioDeviceManager() const noexcept { return context.audioDeviceManager; }
    const std::shared_ptr<VyrTransport>& getTransport() const noexcept { return context.transport; }
    VyrDeviceManager* getDeviceManager() const noexcept { return context.deviceManager; }

    /** Null for a page that has no maker. */
    VyrToolsEditor* getPage (PageType) const noexcept;

    /** The tab of a page, as only pages that have a maker have one; -1 for one that has not. */
    int getTabIndex (PageType) const noexcept;

    /** Translated on first use; empty for any other type. */
    static juce::String getPageTitle (int type);

    /** The one fixed thickness of the panel. */
    static int getPagesButtonWidth();

    struct ToolMetrics
    {
        int labelHeight, buttonSize, rowHeight, insetX, insetY;
    };

    static ToolMetrics getToolMetrics();

    bool keyPressed (const juce::KeyPress&) override;

    //==============================================================================
    /** A MIDI command of a tool: most mirror an application command and go by its name; the two levels have no
        command and a name of their own, untranslated.
    */
    struct ToolCommand
    {
        PageType tool;
        MidiCommand::Id midiId;
        juce::CommandID command = 0;
        const char* ownName = nullptr;
    };

    /** Every tool command, in the order the MIDI settings list them. The global output is not a tool's. */
    static std::span<const ToolCommand> getToolCommandTable() noexcept;

    /** One of the commands from globalOutput to stopLooper, but stopEverything. */
    bool performToolCommand (juce::CommandID) override;

    /** A switch acts on 127 only, as its command; the two levels on every value. */
    void midiCommandReceived (int commandId, int value) override;

    /** The controller value as a level from -100 to +6 dB. */
    static float midiValueToDecibels (int value);

    /** Shows the backing-track page and, a moment later, loads the file there. */
    void openAudioFile (const juce::File&);

    void toggleGlobalOutput();
    void toggleRhythmPlayback();
    void toggleBackingTrackPlayback();
    void toggleIdeasRecording();
    /** What the main window's stopEverything does, which asks the transport itself. */
    void stopAllTools();
    void toggleLooperRecPlay();
    void stopLooper();

    static constexpr int openFileDelayMilliseconds = 500;

protected:
    void createPages() override;
    const juce::String getPanelName() override { return "tools.sidebar"; }
    int getDefaultThickness() override { return getPagesButtonWidth(); }
    int getMinThickness() override { return getPagesButtonWidth(); }
    int getMaxThickness() override { return getPagesButtonWidth(); }
    /** A new player first meets the chain and its knobs; the tools open from their tabs. */
    int getDefaultState() override { return stateCollapsed; }
    std::unique_ptr<cmn::TabbedPagesButton> createTabButton (cmn::TabbedPagesBar&, const juce::String& name) override;

private:
    class ToolsPagesButton;

    void withPage (PageType, const std::function<void (VyrToolsEditor&)>&);

    Context context;
    std::array<std::unique_ptr<VyrToolsEditor>, numPages> pages;
    juce::Image idleImage, runningImage;
    int tabsCreated = 0;

    JUCE_DECLARE_NON_COPYABLE (VyrToolsManager)
};

} // namespace vyr
