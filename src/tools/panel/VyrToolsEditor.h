#pragma once

#include "res/Icons.h"
#include "tools/transport/VyrTransport.h"
#include "widgets/controls/AppLabel.h"
#include "widgets/controls/SvgDrawableButton.h"
#include "widgets/meters/GainLevelMeter.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vyr
{

class VyrToolsManager;
class VyrDeviceManager;

/** The base of the tool panels that the tools panel shows as pages. It draws the left-hand frame every panel shares: a
    transport area with the start or the stop button under its caption, and a level area captioned "Level". It handles
    the space bar and the media keys, puts the key shortcut of the tool's command into the button tooltips, and tells
    its listeners when the running flag changes.

    A derived constructor stores the opposite of its tool's state in running and then calls setRunning with the state,
    so that one pair of controls shows; then it calls updateControls and updateTooltips. Message thread.
*/
class VyrToolsEditor : public juce::Component,
                       public juce::Button::Listener,
                       public juce::ChangeListener,
                       public VyrTransport::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** Posted after the panel's running flag changed; read it with isRunning. */
        virtual void toolRunningChanged (VyrToolsEditor*) = 0;
    };

    /** The looper and the recorder record audio, and their buttons say so. */
    VyrToolsEditor (VyrToolsManager&, bool recordsAudio);
    ~VyrToolsEditor() override;

    void lookAndFeelChanged() override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;

    //==============================================================================
    /** The page title, one of VyrToolsManager::getPageTitle. */
    virtual juce::String getToolTitle() = 0;

    /** The keys of the tool's main command, as AppBase::getCommandKeysText gives them. */
    virtual juce::String getShortcutKeysText() = 0;

    /** The start button, the space bar or the play key. */
    virtual void startTool() = 0;
    virtual void stopTool() = 0;
    virtual void rewindKeyPressed() {}
    virtual void fastForwardKeyPressed() {}

    /** Refreshes the panel's own controls after a change of state. */
    virtual void updateControls() = 0;

    /** Places the panel's own controls: what the transport area leaves below the buttons, what the level area leaves
        below its caption, and the rest of the panel to the right.
    */
    virtual void layoutControls (juce::Rectangle<int> belowButtons, juce::Rectangle<int> belowLevel,
                                 juce::Rectangle<int> rest) = 0;

    /** Adds the key shortcut to the button tooltips, unless there is none. */
    virtual void updateTooltips();

    /** A tool command that belongs to this page; false when it is not one of the page's. */
    virtual bool performToolCommand (juce::CommandID) { return false; }

    /** The level that a MIDI controller sets for the tool, from -100 to +6 dB. */
    virtual void setToolLevelDb (float /*dB*/) {}

    /** The level meter of a page: up to two bars for the watcher's channels, on the panel's background, with the
        faders' law. Null when there is no watcher or it has no channels. The page attaches the watcher.
    */
    static std::unique_ptr<cmn::GainLevelMeter> makeLevelMeter (const cmn::LevelWatcher*);

    /** Opens a file in the page's player, where the page has one. */
    virtual void openFile (const juce::File&) {}

    //==============================================================================
    /** Shows the stop pair while running, the start pair otherwise, and posts the change to the listeners. The same
        value as now does nothing.
    */
    void setRunning (bool);
    bool isRunning() const noexcept { return running; }

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    void buttonClicked (juce::Button*) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    /** The start button's icon of a page that plays; a page's own play buttons match it. */
    static constexpr cmn::ResourceId playIconId = res::iconPlay;

protected:
    /** Computes the metrics when buttonSize is below 1. */
    void computeMetrics();

    std::atomic<bool> running { false };
    juce::StringArray measuredTexts;

    int padX = 0, padY = 0, buttonSize = 0;
    const int sizePercent = 85;
    int labelHeight = 0, wideButtonSize = 0, leftColumnWidth = 0;
    juce::Rectangle<int> transportArea, levelArea;

    VyrToolsManager* const toolsManager;
    juce::AudioDeviceManager* const audioDeviceManager;
    const std::shared_ptr<VyrTransport> transport;
    VyrDeviceManager* const deviceManager;
    const bool recordsAudio;

    std::unique_ptr<cmn::AppLabel> startLabel;
    std::unique_ptr<cmn::SvgDrawableButton> startButton;
    std::unique_ptr<cmn::AppLabel> stopLabel;
    std::unique_ptr<cmn::SvgDrawableButton> stopButton;
    std::unique_ptr<cmn::AppLabel> levelLabel;

    const juce::String startText, startTooltip, stopText, stopTooltip;

private:
    juce::ApplicationCommandManager* getCommandManager() const;

    juce::ListenerList<Listener> listeners;
    JUCE_DECLARE_WEAK_REFERENCEABLE (VyrToolsEditor)
    JUCE_DECLARE_NON_COPYABLE (VyrToolsEditor)
};

} // namespace vyr
