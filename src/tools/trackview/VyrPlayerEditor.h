#pragma once

#include "app/RecentFileSelector.h"
#include "tools/panel/VyrBaseIndicator.h"
#include "tools/panel/VyrToolsEditor.h"
#include "tools/trackview/VyrPlaybackTimeline.h"
#include "widgets/controls/AppComboBox.h"
#include "widgets/controls/PanSlider.h"
#include "widgets/dialogs/ModalDialog.h"
#include "widgets/meters/GainLevelMeter.h"

namespace vyr
{

/** The backing track's time in minutes, seconds and tenths; hours are not shown. */
class VyrPlayerIndicator : public VyrBaseIndicator
{
public:
    VyrPlayerIndicator();

    /** A negative time blanks the digits. Any thread. */
    void setTime (double seconds);
    double getTime() const noexcept { return time; }

    void updateDigits() override;
    void lookAndFeelChanged() override;

    /** The digits for a time of at least 0: minute tens and units, second tens and units, tenths. */
    static std::array<int, 5> toDigits (double seconds);

private:
    std::atomic<double> time { -1.0 };
};

/** The "Backing track" page of the tools panel: open a track or a recent one, the timeline with the waveform, the
    time, the transport and loop buttons, the rate, the EQ, the track's name, its level and its pan. It reaches the
    player through the transport, and rebuilds its track controls whenever the track changes. Message thread.
*/
class VyrPlayerEditor : public VyrToolsEditor,
                        public juce::ComboBox::Listener,
                        public cmn::LevelWatcher::MeterCompBase::Listener,
                        public cmn::PanSlider::Listener,
                        public VyrTimelineListener,
                        public RecentFileSelector::Listener
{
public:
    explicit VyrPlayerEditor (VyrToolsManager&);
    ~VyrPlayerEditor() override;

    static std::unique_ptr<VyrToolsEditor> makePage (VyrToolsManager&);

    juce::String getToolTitle() override;
    juce::String getShortcutKeysText() override;
    void startTool() override;
    void stopTool() override;
    void rewindKeyPressed() override { gotoStart(); }
    void fastForwardKeyPressed() override { gotoEnd(); }
    void updateControls() override;
    void layoutControls (juce::Rectangle<int> belowButtons, juce::Rectangle<int> belowLevel,
                         juce::Rectangle<int> rest) override;
    void updateTooltips() override;
    bool performToolCommand (juce::CommandID) override;
    void setToolLevelDb (float decibels) override { setLevelValue (decibels); }
    void openFile (const juce::File&) override;

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void buttonClicked (juce::Button*) override;
    void comboBoxChanged (juce::ComboBox*) override;
    void meterGainChanged (cmn::LevelWatcher::MeterCompBase*, float gainDb) override;
    void meterGainDragEnded (cmn::LevelWatcher::MeterCompBase*, float startDb, float endDb) override;
    void panSliderValueChanged (cmn::PanSlider*, float value) override;
    void timelineTimeChanged (double seconds) override;
    void recentFileSelected (const cmn::FileURL&) override;
    void recentFolderSelected (const juce::File&) override;

    void backingTrackStateChanged() override;
    void backingTrackStarted() override { setRunning (true); }
    void backingTrackStopped() override { setRunning (false); }

    void gotoStart();
    void gotoEnd();

    /** The loop commands: they post their action with the position at the moment of the call. */
    void assignLoopStart();
    void assignLoopEnd();
    void resetLoop();

    /** As if the gain slider had been moved there. */
    void setLevelValue (double decibels);

    /** Opens the player's EQ, made if need be, in a call-out. Nothing without a player. A new track closes it. */
    void showAudioEqEditor();
    /** Drops an EQ left flat; an EQ that is no longer the player's only leaves the button showing the player's. */
    void eqEditorClosed (std::shared_ptr<cmn::MultiBandEQ>);
    void setEqButtonState (bool);

    /** Runs the action on the message thread while the panel lives. */
    static bool post (VyrPlayerEditor*, std::function<void (VyrPlayerEditor&)>);

    const std::shared_ptr<VyrPlaybackTimeline>& getTimeline() const noexcept { return timeline; }
    VyrPlayerIndicator& getIndicator() noexcept { return *indicator; }
    juce::ComboBox& getRateBox() noexcept { return *rateBox; }
    juce::Button& getLoopButton() noexcept { return *loopButton; }
    juce::Button& getEqButton() noexcept { return *eqButton; }
    juce::Button& getOpenButton() noexcept { return *openButton; }
    juce::Button& getRecentButton() noexcept { return *recentButton; }
    cmn::PanSlider& getPanKnob() noexcept { return *panKnob; }
    cmn::GainLevelMeter* getLevelMeter() noexcept { return levelMeter.get(); }
    juce::Label& getNameLabel() noexcept { return *nameLabel; }
    juce::Rectangle<int> getTimelineArea() const noexcept { return timelineArea; }
    VyrAudioPlayer* getPlayer() const { return backingtrack::findPlayer (transport.get()); }

    static constexpr std::array<int, 15> rates { 20, 25, 30, 40, 50, 60, 70, 80, 90, 100, 110, 125, 150, 175, 200 };

private:
    class BackingTrackEq;

    void rebuildTrackControls();
    void browse();
    void setRateSelection (int percent);

    std::unique_ptr<cmn::AppLabel> openCaption;
    std::unique_ptr<cmn::SvgDrawableButton> openButton;
    std::unique_ptr<cmn::AppLabel> recentCaption;
    std::unique_ptr<cmn::SvgDrawableButton> recentButton;
    std::shared_ptr<cmn::LevelWatcher> levelWatcher;
    std::unique_ptr<cmn::GainLevelMeter> levelMeter;
    std::unique_ptr<cmn::PanSlider> panKnob;
    std::unique_ptr<VyrPlayerIndicator> indicator;
    std::unique_ptr<cmn::SvgDrawableButton> gotoStartButton, gotoEndButton, restartButton, loopButton;
    std::unique_ptr<cmn::AppComboBox> rateBox;
    std::unique_ptr<cmn::AppLabel> nameLabel;
    std::unique_ptr<cmn::SvgDrawableButton> eqButton;
    std::shared_ptr<VyrPlaybackTimeline> timeline;
    juce::Rectangle<int> waveArea, timelineArea;
    juce::Component::SafePointer<cmn::ModalDialog> eqDialog;

    JUCE_DECLARE_NON_COPYABLE (VyrPlayerEditor)
};

} // namespace vyr
