#pragma once

#include "base/ProgressJob.h"
#include "tools/looper/VyrLayerComp.h"
#include "tools/panel/VyrBaseIndicator.h"
#include "tools/panel/VyrToolsEditor.h"
#include "widgets/controls/SwitchButton.h"

namespace vyr
{

class VyrLooper;
class VyrBeatIndicator;

/** The "Loop station" page of the tools panel. Its transport area has the record button (the play button in its place
    when the next step is playback), stop, a red lamp for taking and waiting, the elapsed time with the looper's state
    above it and the loop's progress below, and the bar and beat while the rhythm player runs. Its level area has the
    looper's input meter and pan. To the right lie the auto start switch with its threshold, and the layers: export,
    delete all, and a strip for each layer in a row that scrolls.

    The page never plays or records itself: every control calls the looper, and every display follows the transport's
    notifications and the looper's change messages. Message thread.
*/
class VyrLooperEditor : public VyrToolsEditor,
                        private juce::Timer,
                        public cmn::LevelWatcher::MeterCompBase::Listener,
                        public cmn::PanSlider::Listener,
                        public juce::Slider::Listener
{
public:
    explicit VyrLooperEditor (VyrToolsManager&);
    ~VyrLooperEditor() override;

    /** The page maker for the tools panel. */
    static std::unique_ptr<VyrToolsEditor> makePage (VyrToolsManager&);

    juce::String getToolTitle() override;
    juce::String getShortcutKeysText() override;
    void startTool() override;
    void stopTool() override;
    void updateControls() override;
    void layoutControls (juce::Rectangle<int> belowButtons, juce::Rectangle<int> belowLevel,
                         juce::Rectangle<int> rest) override;
    void updateTooltips() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress&) override;

    void buttonClicked (juce::Button*) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void sliderValueChanged (juce::Slider*) override;
    void panSliderValueChanged (cmn::PanSlider*, float value) override;
    void meterGainChanged (cmn::LevelWatcher::MeterCompBase*, float gainDb) override;

    void rhythmStarted() override { updateRhythmIndicator (true); }
    void rhythmStopped() override { updateRhythmIndicator (false); }
    void rhythmStateChanged() override;
    void looperStarted() override;
    void looperStopped() override;
    void looperStateChanged() override { updateControls(); }
    void looperPositionChanged (int seconds) override { indicator.setSeconds (seconds); }

    /** Shows the lamp lit while the looper takes or waits, dark otherwise. */
    void updateLedState();

    //==============================================================================
    // The mix export.

    /** Asks for the file, starting at this place, and writes the mix there. */
    void exportMix (const juce::File& defaultLocation);

    /** Adds ".wav" to a name without an extension; where that names a file that exists, asks before replacing it, and
        offers the file chooser again when the user would rather not.
    */
    void exportToChosenFile (const juce::File& chosen);

    /** Writes the mix into this file behind a progress window. */
    void exportLayersMixToFile (const juce::File&);

    /** Shows the save dialog and calls back with the chosen file. Tests answer it themselves. */
    std::function<void (const juce::File& start, std::function<void (const juce::File&)> chosen)> chooseExportFile;

    bool isExporting() const noexcept { return exportJob != nullptr; }

    //==============================================================================
    juce::Button& getRecordButton() noexcept { return *startButton; }
    juce::Button& getPlayButton() noexcept { return *playButton; }
    juce::Button& getStopButton() noexcept { return *stopButton; }
    juce::Button& getExportButton() noexcept { return *exportButton; }
    juce::Button& getDeleteAllButton() noexcept { return *deleteAllButton; }
    juce::Button& getAutostartSwitch() noexcept { return autostartSwitch; }
    juce::Button& getRecordLed() noexcept { return recordLed; }
    juce::Slider& getThresholdKnob() noexcept { return thresholdKnob; }
    cmn::PanSlider& getPanKnob() noexcept { return panKnob; }
    cmn::GainLevelMeter* getInputMeter() noexcept { return inputMeter.get(); }
    const juce::String& getStartCaption() const { return startCaption; }
    const juce::String& getStatusText() const noexcept { return statusText; }
    bool isLedBlinking() const noexcept { return ledBlinker != nullptr; }
    VyrBeatIndicator* getBeatIndicator() noexcept { return beatIndicator.get(); }
    juce::Label& getRhythmLabel() noexcept { return rhythmLabel; }
    juce::Viewport& getLayersViewport() noexcept { return layersViewport; }
    const std::vector<std::shared_ptr<VyrLayerComp>>& getLayerStrips() const noexcept { return layerStrips; }

    static constexpr int progressMilliseconds = 50;
    static constexpr int blinkMilliseconds = 300;
    static constexpr int progressBarHeight = 6;

private:
    class RedLedBlinking;

    VyrLooper* getLooper() const;
    void createControls();
    void createTransportControls();
    void createLayerButtons();
    void createInputControls();
    void updateTransportButtons (const VyrLooper&, int state);
    void updateRhythmIndicator (bool show);
    void rebuildLayerStrips();
    void layoutLayers (juce::Rectangle<int> area);
    void placeStrips (int height);
    void timerCallback() override;
    void launchChooser (const juce::File& start, std::function<void (const juce::File&)> chosen);

    const juce::String recordTooltip, stopButtonTooltip;
    std::unique_ptr<cmn::SvgDrawableButton> playButton;
    juce::Rectangle<int> indicatorBounds;
    VyrSecondsIndicator indicator;
    juce::String statusText, startCaption;
    cmn::SwitchButton recordLed;
    juce::Image ledOffImage, ledOnImage;
    std::unique_ptr<RedLedBlinking> ledBlinker;
    cmn::AppLabel rhythmLabel;
    std::unique_ptr<VyrBeatIndicator> beatIndicator;
    cmn::PanSlider panKnob;
    juce::Rectangle<int> autostartArea;
    cmn::AppLabel autostartLabel;
    cmn::SwitchButton autostartSwitch;
    cmn::AppLabel thresholdLabel;
    cmn::CenteredRotarySlider thresholdKnob { 7.0, 0.0 };
    cmn::ValueBubble thresholdBubble { thresholdKnob };
    std::shared_ptr<cmn::LevelWatcher> inputMeterSource;
    std::unique_ptr<cmn::GainLevelMeter> inputMeter;
    juce::Rectangle<int> layersArea;
    cmn::AppLabel layersLabel;
    std::vector<std::shared_ptr<VyrLayerComp>> layerStrips;
    juce::Viewport layersViewport;
    cmn::AppLabel exportLabel;
    std::unique_ptr<cmn::SvgDrawableButton> exportButton;
    cmn::AppLabel deleteAllLabel;
    std::unique_ptr<cmn::SvgDrawableButton> deleteAllButton;
    std::unique_ptr<juce::FileChooser> exportChooser;
    std::unique_ptr<cmn::ProgressJob> exportJob;

    JUCE_DECLARE_WEAK_REFERENCEABLE (VyrLooperEditor)
    JUCE_DECLARE_NON_COPYABLE (VyrLooperEditor)
};

} // namespace vyr
