#include "tools/looper/VyrLooperEditor.h"

#include "app/AppBase.h"
#include "base/ResourceImage.h"
#include "base/VyrCommands.h"
#include "res/Icons.h"
#include "res/Images.h"
#include "tools/looper/VyrLooper.h"
#include "tools/panel/VyrToolsManager.h"
#include "tools/rhythm/VyrBeatIndicator.h"
#include "tools/rhythm/VyrRhythmPlayer.h"
#include "widgets/look/VyrDrawUtils.h"

namespace vyr
{

namespace
{
constexpr cmn::FaderTaper meterTaper { 6.0, -100.0 };
constexpr int popupHoverMilliseconds = 2000;
constexpr float dimCaption = 0.5f, captionAlpha = 0.75f;

// The threshold knob runs from 0 to 100 over these levels.
constexpr float lowestThreshold = 0.0001f, thresholdSpan = 0.0099f;

juce::String commandText (juce::CommandID id, const juce::String& fallback)
{
    auto* const app = cmn::AppBase::peekInstance();
    const auto text = app != nullptr ? app->getCommandDescription (id) : juce::String();
    return text.isNotEmpty() ? text : fallback;
}

juce::String commandKeys (juce::CommandID id)
{
    auto* const app = cmn::AppBase::peekInstance();
    return app != nullptr ? app->getCommandKeysText (id) : juce::String();
}

void setCaption (cmn::AppLabel& label, const juce::String& text, float alpha)
{
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    label.setAlpha (alpha);
}

void paintKnob (cmn::CenteredRotarySlider& knob, int imageId)
{
    knob.customPaint = [imageId] (juce::Graphics& g, juce::Rectangle<float> bounds, const auto&, double proportion,
                                  bool, bool over, bool dragging)
    { VyrDrawUtils::drawResourceImage (imageId, g, bounds, proportion, over || dragging); };
}

bool isTakingOrWaiting (int state)
{
    return state == VyrLooper::WaitingToRecord || state == VyrLooper::Recording || state == VyrLooper::WaitingToOverdub
           || state == VyrLooper::Overdubbing;
}

/** The layer strips' row inside the viewport. */
class LayerItemsHolder : public juce::Component
{
public:
    void paint (juce::Graphics& g) override { g.fillAll (cmn::currentLookAndFeel().listBackgroundColour); }
};
} // namespace

//==============================================================================
/** Blinks the lamp while the looper waits for the player; gives the lamp back to the looper's state when it goes. */
class VyrLooperEditor::RedLedBlinking : private juce::Timer
{
public:
    RedLedBlinking (VyrLooperEditor& owner, juce::Button& lamp) : panel (owner), led (lamp)
    {
        startTimer (blinkMilliseconds);
    }

    ~RedLedBlinking() override
    {
        panel.updateLedState();
        stopTimer();
    }

private:
    void timerCallback() override { led.setToggleState (! led.getToggleState(), juce::dontSendNotification); }

    VyrLooperEditor& panel;
    juce::Button& led;
};

//==============================================================================
std::unique_ptr<VyrToolsEditor> VyrLooperEditor::makePage (VyrToolsManager& manager)
{
    return std::make_unique<VyrLooperEditor> (manager);
}

VyrLooperEditor::VyrLooperEditor (VyrToolsManager& manager)
    : VyrToolsEditor (manager, true),
      recordTooltip (commandText (commands::looperRecordOrPlay, startTooltip)),
      stopButtonTooltip (commandText (commands::stopLooper, stopTooltip))
{
    createControls();

    const bool playing = transport != nullptr && transport->isLooperPlaying();
    running = ! playing;
    setRunning (playing);
    updateControls();
    updateTooltips();

    if (auto* looper = getLooper())
        looper->addChangeListener (this);

    rebuildLayerStrips();
    updateControls();
    updateRhythmIndicator (transport != nullptr && transport->isRhythmPlaying());
    buttonSize = 0;
    resized();
}

VyrLooperEditor::~VyrLooperEditor()
{
    stopTimer();

    if (auto* looper = getLooper())
        looper->removeChangeListener (this);

    exportJob.reset();
    exportChooser.reset();

    if (inputMeter != nullptr)
        inputMeter->setLevelWatcher (nullptr);

    inputMeter.reset();
    layerStrips.clear();
    ledBlinker.reset();
    beatIndicator.reset();
}

void VyrLooperEditor::createControls()
{
    createTransportControls();
    createLayerButtons();
    createInputControls();

    setCaption (layersLabel, "Layers", 1.0f);
    addAndMakeVisible (layersLabel);
    layersViewport.setViewedComponent (new LayerItemsHolder(), true);
    layersViewport.setScrollBarsShown (false, true);
    addAndMakeVisible (layersViewport);
}

void VyrLooperEditor::createTransportControls()
{
    startButton->setTooltip (recordTooltip);
    stopButton->setTooltip (stopButtonTooltip);

    indicator.setTooltip ("mm : ss");
    addAndMakeVisible (indicator);

    ledOffImage = cmn::loadImageResource (res::effectLedOff);
    ledOnImage = cmn::loadImageResource (res::effectLedOn);
    recordLed.painter = [this] (juce::Graphics& g, cmn::SwitchButton& button, bool, bool, bool, bool)
    {
        const auto& image = button.getToggleState() ? ledOnImage : ledOffImage;
        if (image.isValid())
            g.drawImage (image, button.getLocalBounds().toFloat(), juce::RectanglePlacement::centred);
    };
    recordLed.setClickingTogglesState (false);
    recordLed.setTooltip ("Auto start overdubbing");
    recordLed.setToggleState (false, juce::dontSendNotification);
    addAndMakeVisible (recordLed);

    setCaption (rhythmLabel, "Rhythm", dimCaption);
    addChildComponent (rhythmLabel);

    playButton = std::make_unique<cmn::SvgDrawableButton> (playIconId, sizePercent);
    playButton->setWantsKeyboardFocus (false);
    playButton->setTooltip ("Start looper playback");
    playButton->addListener (this);
    addChildComponent (*playButton);
}

void VyrLooperEditor::createLayerButtons()
{
    setCaption (exportLabel, "Export mix", dimCaption);
    exportButton = std::make_unique<cmn::SvgDrawableButton> (res::iconExportMix, sizePercent);
    setCaption (deleteAllLabel, "Delete all", dimCaption);
    deleteAllButton = std::make_unique<cmn::SvgDrawableButton> (res::iconDeleteAll, sizePercent);

    for (auto [label, button] :
         { std::pair (&exportLabel, exportButton.get()), std::pair (&deleteAllLabel, deleteAllButton.get()) })
    {
        addAndMakeVisible (*label);
        button->setWantsKeyboardFocus (false);
        button->setTooltip (label->getText());
        button->addListener (this);
        addAndMakeVisible (*button);
    }
}

void VyrLooperEditor::createInputControls()
{
    auto* const looper = getLooper();

    paintKnob (panKnob, res::knobBlack);
    panKnob.addListener (this);
    panKnob.valueBubble.setDisplay (true, true, this, popupHoverMilliseconds);
    if (looper != nullptr)
        panKnob.setPan ((float) looper->getInputPan() * 100.0f);
    addAndMakeVisible (panKnob);

    for (auto [label, text] : { std::pair (&autostartLabel, "Autostart"), std::pair (&thresholdLabel, "Threshold") })
    {
        setCaption (*label, text, captionAlpha);
        label->setMinimumHorizontalScale (1.0f);
        addAndMakeVisible (*label);
    }

    autostartSwitch.painter = &VyrDrawUtils::drawToolButtonAlt;
    autostartSwitch.setClickingTogglesState (false);
    autostartSwitch.setTooltip ("Auto start overdubbing");
    autostartSwitch.addListener (this);
    addAndMakeVisible (autostartSwitch);

    thresholdKnob.setRange (0.0, 100.0, 1.0);
    thresholdKnob.setTooltip ("Auto start threshold");
    thresholdBubble.setDisplay (true, true, nullptr, popupHoverMilliseconds);
    paintKnob (thresholdKnob, res::knobSteel);
    thresholdKnob.addListener (this);
    addAndMakeVisible (thresholdKnob);

    inputMeterSource = looper != nullptr ? looper->getInputMeter() : nullptr;
    if (inputMeterSource != nullptr && inputMeterSource->getNumChannels() > 0)
    {
        inputMeter = std::make_unique<cmn::GainLevelMeter> (inputMeterSource->getNumChannels(),
                                                            juce::Colours::transparentBlack, meterTaper);
        inputMeter->setLevelWatcher (inputMeterSource.get());
        inputMeter->setWantsKeyboardFocus (false);
        inputMeter->setShowSlider (true);
        inputMeter->addListener (this);
        inputMeter->setSliderPopupDisplay (true, true, this, popupHoverMilliseconds);
        inputMeter->setGain ((float) looper->getInputLevel(), juce::dontSendNotification);
        addAndMakeVisible (*inputMeter);
    }
}

VyrLooper* VyrLooperEditor::getLooper() const
{
    return transport != nullptr ? dynamic_cast<VyrLooper*> (transport->getPlayer (VyrTransport::Tool::looper))
                                : nullptr;
}

//==============================================================================
juce::String VyrLooperEditor::getToolTitle()
{
    return VyrToolsManager::getPageTitle (VyrToolsManager::looperPage);
}

juce::String VyrLooperEditor::getShortcutKeysText()
{
    return commandKeys (commands::looperRecordOrPlay);
}

void VyrLooperEditor::startTool()
{
    if (auto* looper = getLooper())
        looper->start();
}

void VyrLooperEditor::stopTool()
{
    if (auto* looper = getLooper())
        looper->stop();
}

bool VyrLooperEditor::keyPressed (const juce::KeyPress& key)
{
    const int code = key.getKeyCode();

    // The space bar records, plays and overdubs, but never stops: a take must not end by a slip of the thumb.
    if (code == ' ' || code == juce::KeyPress::playKey)
    {
        startTool();
        return true;
    }

    if (code == juce::KeyPress::stopKey && isRunning())
    {
        stopTool();
        return true;
    }

    return false;
}

void VyrLooperEditor::updateTooltips()
{
    if (const auto keys = getShortcutKeysText(); keys.isNotEmpty())
    {
        const auto tip = recordTooltip + " [" + keys + "] [Space]";
        startButton->setTooltip (tip);
        playButton->setTooltip (tip);
    }

    if (const auto keys = commandKeys (commands::stopLooper); keys.isNotEmpty())
        stopButton->setTooltip (stopButtonTooltip + " [" + keys + "]");
}

//==============================================================================
void VyrLooperEditor::updateControls()
{
    auto* const looper = getLooper();
    if (looper == nullptr || playButton == nullptr)
        return;

    const auto state = looper->getState();
    updateTransportButtons (*looper, state);
    updateLedState();

    // The record light blinks while the looper waits for the signal.
    ledBlinker.reset();

    if (state == VyrLooper::WaitingToRecord || state == VyrLooper::WaitingToOverdub)
        ledBlinker = std::make_unique<RedLedBlinking> (*this, recordLed);

    autostartSwitch.setToggleState (looper->startOnSignal, juce::dontSendNotification);

    const bool hasLayers = ! looper->getLayers().empty();
    for (juce::Component* layerControl :
         { (juce::Component*) &exportLabel, (juce::Component*) exportButton.get(), (juce::Component*) &deleteAllLabel,
           (juce::Component*) deleteAllButton.get() })
        layerControl->setVisible (hasLayers);

    thresholdKnob.setValue ((looper->signalThreshold - lowestThreshold) * 100.0f / thresholdSpan,
                            juce::dontSendNotification);

    if (const auto text = looper->getStateText(); text != statusText)
    {
        statusText = text;
        repaint();
    }
}

void VyrLooperEditor::updateTransportButtons (const VyrLooper& looper, int state)
{
    const auto next = looper.getNextState (state);

    startCaption = next == VyrLooper::Playing                                           ? "Play"
                   : next == VyrLooper::WaitingToRecord || next == VyrLooper::Recording ? "Rec"
                                                                                        : "O.Dub";
    startButton->setVisible (next != VyrLooper::Playing && next != VyrLooper::Stopped);
    playButton->setVisible (next == VyrLooper::Playing);
    startButton->setEnabled (true);
    playButton->setEnabled (true);
    startLabel->setVisible (true);
    startLabel->setEnabled (true);
    startLabel->setText (startCaption, juce::dontSendNotification);

    for (juce::Component* stopControl : { (juce::Component*) stopButton.get(), (juce::Component*) stopLabel.get() })
    {
        stopControl->setVisible (true);
        stopControl->setEnabled (state != VyrLooper::Stopped);
    }
}

void VyrLooperEditor::updateLedState()
{
    if (auto* looper = getLooper())
        recordLed.setToggleState (isTakingOrWaiting (looper->getState()), juce::dontSendNotification);
}

void VyrLooperEditor::rhythmStateChanged()
{
    updateRhythmIndicator (transport != nullptr && transport->isRhythmPlaying());
}

void VyrLooperEditor::updateRhythmIndicator (bool show)
{
    auto* const rhythm = transport != nullptr
                             ? dynamic_cast<VyrRhythmPlayer*> (transport->getPlayer (VyrTransport::Tool::rhythm))
                             : nullptr;
    const auto pattern = rhythm != nullptr ? rhythm->getPattern() : VyrRhythmPattern();
    const auto bars = pattern.typeId == VyrRhythmPattern::metronomeType ? -pattern.bars : pattern.bars;
    bool deleted = false;

    if (beatIndicator != nullptr)
    {
        rhythmLabel.setVisible (show);

        if (show && beatIndicator->getBarCount() == bars && beatIndicator->getBeatsPerBar() == pattern.beatsPerBar
            && beatIndicator->getBeatUnit() == pattern.beatUnit)
            return;

        removeChildComponent (beatIndicator.get());
        beatIndicator.reset();
        deleted = true;
    }

    if (show && transport != nullptr && rhythm != nullptr)
    {
        beatIndicator = std::make_unique<VyrBeatIndicator> (*transport, bars, pattern.beatsPerBar, pattern.beatUnit);
        addAndMakeVisible (*beatIndicator);
    }
    else if (! deleted)
    {
        return;
    }

    resized();
}

void VyrLooperEditor::rebuildLayerStrips()
{
    auto* const holder = layersViewport.getViewedComponent();
    for (auto& strip : layerStrips)
        holder->removeChildComponent (strip.get());
    layerStrips.clear();

    if (auto* looper = getLooper())
        for (auto& layer : looper->getLayers())
        {
            auto strip = std::make_shared<VyrLayerComp> (*this, layer);
            holder->addAndMakeVisible (*strip);
            layerStrips.push_back (std::move (strip));
        }

    resized();
}

//==============================================================================
void VyrLooperEditor::looperStarted()
{
    setRunning (true);
    startTimer (progressMilliseconds);
}

void VyrLooperEditor::looperStopped()
{
    stopTimer();
    setRunning (false);
    repaint();
}

void VyrLooperEditor::timerCallback()
{
    if (! indicatorBounds.isEmpty())
        repaint (indicatorBounds.getX(), indicatorBounds.getBottom(), indicatorBounds.getWidth(), progressBarHeight);
}

void VyrLooperEditor::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (auto* looper = getLooper(); looper != nullptr && source == looper)
    {
        rebuildLayerStrips();
        updateControls();
        return;
    }

    VyrToolsEditor::changeListenerCallback (source);
}

void VyrLooperEditor::buttonClicked (juce::Button* button)
{
    auto* const looper = getLooper();

    if (button == playButton.get())
    {
        startTool();
    }
    else if (button == deleteAllButton.get())
    {
        if (looper != nullptr)
            looper->deleteAllLayers();
    }
    else if (button == &autostartSwitch)
    {
        if (looper != nullptr)
        {
            looper->startOnSignal = ! looper->startOnSignal;
            updateControls();
        }
    }
    else if (button == exportButton.get())
    {
        stopTool();
        juce::MessageManager::callAsync (
            [weak = juce::WeakReference<VyrLooperEditor> (this)]
            {
                const auto music = juce::File::getSpecialLocation (juce::File::userMusicDirectory);

                if (auto* panel = weak.get())
                    panel->exportMix (music.isDirectory() ? music : cmn::AppServices::getDocumentsFolder());
            });
    }
    else
    {
        VyrToolsEditor::buttonClicked (button);
    }
}

void VyrLooperEditor::sliderValueChanged (juce::Slider* slider)
{
    if (auto* looper = getLooper(); looper != nullptr && slider == &thresholdKnob)
        looper->signalThreshold = (float) thresholdKnob.getValue() * thresholdSpan / 100.0f + lowestThreshold;
}

void VyrLooperEditor::panSliderValueChanged (cmn::PanSlider* slider, float value)
{
    if (auto* looper = getLooper(); looper != nullptr && slider == &panKnob && panKnob.isVisible()
                                    && (double) value / 100.0 != looper->getInputPan())
        looper->setInputPan (value / 100.0);
}

void VyrLooperEditor::meterGainChanged (cmn::LevelWatcher::MeterCompBase*, float gainDb)
{
    if (auto* looper = getLooper(); looper != nullptr && (double) gainDb != looper->getInputLevel())
        looper->setInputLevel (gainDb);
}

} // namespace vyr
