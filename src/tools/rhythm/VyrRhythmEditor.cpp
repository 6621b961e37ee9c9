#include "tools/rhythm/VyrRhythmEditor.h"

#include "app/AppBase.h"
#include "base/VyrCommands.h"
#include "res/Icons.h"
#include "res/Images.h"
#include "tools/panel/VyrToolsManager.h"
#include "tools/rhythm/VyrRhythmPlayer.h"
#include "widgets/look/VyrDrawUtils.h"

namespace vyr
{

namespace
{
constexpr float captionAlpha = 0.75f;

VyrRhythmPlayer* findPlayer (const std::shared_ptr<VyrTransport>& transport)
{
    return transport != nullptr ? dynamic_cast<VyrRhythmPlayer*> (transport->getPlayer (VyrTransport::Tool::rhythm))
                                : nullptr;
}

void paintKnob (juce::Slider& knob, int imageId)
{
    if (auto* centred = dynamic_cast<cmn::CenteredRotarySlider*> (&knob))
        centred->customPaint = [imageId] (juce::Graphics& g, juce::Rectangle<float> bounds, const auto&,
                                          double proportion, bool, bool over, bool dragging)
        { VyrDrawUtils::drawResourceImage (imageId, g, bounds, proportion, over || dragging); };
}

} // namespace

//==============================================================================
std::unique_ptr<VyrToolsEditor> VyrRhythmEditor::makePage (VyrToolsManager& manager)
{
    return std::make_unique<VyrRhythmEditor> (manager);
}

VyrRhythmEditor::VyrRhythmEditor (VyrToolsManager& manager, juce::File file)
    : VyrToolsEditor (manager, false),
      settingsFile (std::move (file)),
      tempoCaption ({}, juce::translate ("Tempo")),
      tapCaption ({}, juce::translate ("Tap")),
      tempo (juce::Slider::IncDecButtons, juce::Slider::TextBoxLeft),
      tapButton (res::iconTap, juce::roundToInt (0.75 * sizePercent)),
      soundCaption ({}, juce::translate ("Metronome sound")),
      styleCaption ({}, juce::translate ("Style")),
      grooveCaption ({}, juce::translate ("Groove")),
      signatureCaption ({}, juce::translate ("Time sign")),
      beatsPerBar (juce::Slider::IncDecButtons, juce::Slider::TextBoxLeft),
      slashCaption ({}, "/"),
      accentCaption ({}, juce::translate ("Accent")),
      bassCaption ({}, juce::translate ("Bass")),
      trebleCaption ({}, juce::translate ("Treble")),
      reverbCaption ({}, juce::translate ("Reverb"))
{
    const auto stored = RhythmSettings::load (settingsFile);
    currentType = stored.typeId;
    metronomeSettings = stored.metronome;
    drumsSettings = stored.drums;

    createControls();

    if (auto* player = getPlayer())
        levelWatcher = player->getLevelWatcher();

    levelMeter = makeLevelMeter (levelWatcher.get());

    if (levelMeter != nullptr)
    {
        levelMeter->setLevelWatcher (levelWatcher.get());
        levelMeter->setWantsKeyboardFocus (false);
        levelMeter->addListener (this);
        levelMeter->setSliderPopupDisplay (true, true, this);
        addAndMakeVisible (*levelMeter);
    }

    applySettings();
    refreshControls (getCurrentSettings());

    const bool playing = transport != nullptr && transport->isRhythmPlaying();
    running = ! playing;
    setRunning (playing);
    updateControls();
    updateTooltips();
    lookAndFeelChanged();
}

VyrRhythmEditor::~VyrRhythmEditor()
{
    beatIndicator.reset();

    RhythmSettings settings;
    settings.typeId = currentType;
    settings.metronome = metronomeSettings;
    settings.drums = drumsSettings;
    settings.save (settingsFile);

    if (levelMeter != nullptr)
        levelMeter->setLevelWatcher (nullptr);
    levelMeter.reset();
}

void VyrRhythmEditor::addCaption (cmn::AppLabel& label, bool dimmed)
{
    label.setJustificationType (juce::Justification::centred);
    if (dimmed)
        label.setAlpha (captionAlpha);
    addChildComponent (label);
}

void VyrRhythmEditor::createControls()
{
    createTempoControls();
    createSoundControls();
    createMixControls();

    for (juce::Component* always :
         { (juce::Component*) &tempoCaption, (juce::Component*) &tempo, (juce::Component*) &tapCaption,
           (juce::Component*) &tapButton, (juce::Component*) &typeSelector, (juce::Component*) &panKnob })
        always->setVisible (true);
}

void VyrRhythmEditor::createTempoControls()
{
    addCaption (tempoCaption, false);
    tempo.setRange (minTempo, maxTempo, 1.0);
    tempo.setIncDecButtonsMode (juce::Slider::incDecButtonsDraggable_Vertical);
    tempo.addListener (this);
    addChildComponent (tempo);

    addCaption (tapCaption, false);
    tapButton.setTooltip (juce::translate ("Tap tempo"));
    tapButton.setWantsKeyboardFocus (false);
    tapButton.addListener (this);
    addChildComponent (tapButton);

    typeSelector.addButton (VyrRhythmPattern::metronomeType, res::iconMetronome, juce::translate ("Metronome"));
    typeSelector.addButton (VyrRhythmPattern::drumsType, res::iconDrums, juce::translate ("Drums"));
    typeSelector.setWantsKeyboardFocus (false);
    typeSelector.addListener (this);
    addChildComponent (typeSelector);
}

void VyrRhythmEditor::createSoundControls()
{
    addCaption (soundCaption, true);
    addCaption (styleCaption, true);
    for (auto* list : { &soundList, &styleList, &grooveList })
    {
        list->addListener (this);
        addChildComponent (*list);
    }
    addCaption (grooveCaption, true);

    addCaption (signatureCaption, true);
    beatsPerBar.setRange (1.0, 32.0, 1.0);
    beatsPerBar.setIncDecButtonsMode (juce::Slider::incDecButtonsDraggable_Vertical);
    for (auto* control : { &beatsPerBar, static_cast<juce::Slider*> (&beatUnit) })
    {
        control->addListener (this);
        addChildComponent (*control);
    }
    addCaption (slashCaption, true);

    accentCaption.setJustificationType (juce::Justification::centredRight);
    accentCaption.setAlpha (captionAlpha);
    addChildComponent (accentCaption);
    accentSwitch.setTooltip (juce::translate ("First beat accented"));
    accentSwitch.setClickingTogglesState (false);
    accentSwitch.painter = &VyrDrawUtils::drawToolButton;
    accentSwitch.addListener (this);
    addChildComponent (accentSwitch);
}

void VyrRhythmEditor::createMixControls()
{
    paintKnob (panKnob, res::knobBlack);
    panKnob.addListener (this);
    panKnob.valueBubble.setDisplay (true, true, this);
    addChildComponent (panKnob);

    const std::tuple<cmn::AppLabel&, juce::Slider&, cmn::ValueBubble&, const char*, int> eqKnobs[] {
        { bassCaption, bassKnob, bassBubble, " dB", res::knobBlack },
        { trebleCaption, trebleKnob, trebleBubble, " dB", res::knobBlack },
        { reverbCaption, reverbKnob, reverbBubble, " %", res::knobSteel },
    };

    for (auto& [caption, knob, bubble, suffix, image] : eqKnobs)
    {
        addCaption (caption, true);
        knob.setTooltip (caption.getText());
        knob.setTextValueSuffix (suffix);
        paintKnob (knob, image);
        bubble.setDisplay (true, true, this);
        knob.addListener (this);
        addChildComponent (knob);
    }

    reverbKnob.setRange (0.0, reverbMaximum, 1.0);
}

//==============================================================================
juce::String VyrRhythmEditor::getToolTitle()
{
    return VyrToolsManager::getPageTitle (VyrToolsManager::rhythmPage);
}

juce::String VyrRhythmEditor::getShortcutKeysText()
{
    auto* const app = cmn::AppBase::peekInstance();
    return app != nullptr ? app->getCommandKeysText (commands::rhythmPlayback) : juce::String();
}

VyrRhythmPlayer* VyrRhythmEditor::getPlayer() const
{
    return findPlayer (transport);
}

void VyrRhythmEditor::startTool()
{
    if (auto* player = getPlayer())
        player->start();
}

void VyrRhythmEditor::stopTool()
{
    if (auto* player = getPlayer())
        player->stop();
}

void VyrRhythmEditor::updateControls()
{
    const bool hasPlayer = getPlayer() != nullptr;
    startButton->setEnabled (hasPlayer);
    startLabel->setEnabled (hasPlayer);
    updateBeatIndicator (running);
}

void VyrRhythmEditor::updateTooltips()
{
    VyrToolsEditor::updateTooltips();

    if (auto* app = cmn::AppBase::peekInstance())
        app->setCommandTooltip (&tapButton, commands::tapTempo);
}

void VyrRhythmEditor::setTapClock (cmn::TapCounter::Clock clock)
{
    tapCounter = cmn::TapCounter (0.0, std::move (clock));
}

//==============================================================================
const VyrRhythmPattern& VyrRhythmEditor::getCurrentSettings() const noexcept
{
    return currentType == VyrRhythmPattern::metronomeType ? metronomeSettings : drumsSettings;
}

VyrRhythmPattern& VyrRhythmEditor::current() noexcept
{
    return currentType == VyrRhythmPattern::metronomeType ? metronomeSettings : drumsSettings;
}

void VyrRhythmEditor::applySettings()
{
    if (auto* player = getPlayer())
        player->setPattern (getCurrentSettings());
}

void VyrRhythmEditor::setSettings (const VyrRhythmPattern& record, bool refresh)
{
    currentType = record.typeId;

    if (record.typeId == VyrRhythmPattern::metronomeType || record.typeId == VyrRhythmPattern::drumsType)
    {
        current() = record;
        if (refresh)
            refreshControls (record);
        updateBeatIndicator (running);
    }
}

void VyrRhythmEditor::rhythmStateChanged()
{
    if (auto* player = getPlayer())
        setSettings (player->getPattern(), true);
    else
        setSettings (VyrRhythmPatterns::getInstance()->getDefaultMetronomePattern(), true);
}

void VyrRhythmEditor::selectPattern (int patternId)
{
    const auto library = VyrRhythmPatterns::getInstance();
    auto next = library->findPattern (patternId) != nullptr ? library->getPattern (patternId)
                                                            : library->getDefaultMetronomePattern();
    const auto& was = getCurrentSettings();
    next.levelDb = was.levelDb;
    next.pan = was.pan;
    next.reverb = was.reverb;

    if (was.typeId == VyrRhythmPattern::metronomeType)
    {
        next.tempo = was.tempo;
        next.beatsPerBar = was.beatsPerBar;
        next.beatUnit = was.beatUnit;
        next.accent = was.accent;
    }
    else
    {
        next.bassDb = was.bassDb;
        next.trebleDb = was.trebleDb;
    }

    currentType = next.typeId;
    current() = next;
    updateBeatIndicator (running);
}

void VyrRhythmEditor::selectCategory (int categoryId)
{
    selectPattern (VyrRhythmPatterns::getInstance()->getFirstPatternId (currentType, categoryId));
}

//==============================================================================
void VyrRhythmEditor::fillList (juce::ComboBox& list, const juce::StringPairArray& names, int selectedId)
{
    list.clear (juce::dontSendNotification);

    for (int i = 0; i < names.size(); ++i)
    {
        const auto id = names.getAllKeys()[i].getIntValue();
        const auto text = names.getAllValues()[i];
        if (id != 0 && text.isNotEmpty())
            list.addItem (text, id);
    }

    list.setSelectedId (selectedId, juce::dontSendNotification);
}

void VyrRhythmEditor::refreshControls (const VyrRhythmPattern& record)
{
    const bool isMetronome = record.typeId == VyrRhythmPattern::metronomeType;
    const bool eqWasVisible = bassKnob.isVisible();

    for (juce::Component* control :
         { (juce::Component*) &soundCaption, (juce::Component*) &soundList, (juce::Component*) &signatureCaption,
           (juce::Component*) &beatsPerBar, (juce::Component*) &slashCaption, (juce::Component*) &beatUnit,
           (juce::Component*) &accentCaption, (juce::Component*) &accentSwitch })
        control->setVisible (isMetronome);

    for (juce::Component* control :
         { (juce::Component*) &styleCaption, (juce::Component*) &styleList, (juce::Component*) &grooveCaption,
           (juce::Component*) &grooveList, (juce::Component*) &bassCaption, (juce::Component*) &bassKnob,
           (juce::Component*) &trebleCaption, (juce::Component*) &trebleKnob, (juce::Component*) &reverbCaption,
           (juce::Component*) &reverbKnob })
        control->setVisible (! isMetronome);

    if (eqWasVisible != bassKnob.isVisible())
        repaint();

    // The tempo's own handler sees the value equal to the record's, and sends nothing.

    tempo.setValue (record.tempo, juce::sendNotificationAsync);
    typeSelector.setSelectedKey (record.typeId);

    const auto library = VyrRhythmPatterns::getInstance();
    fillList (isMetronome ? soundList : styleList, library->getCategoryNames (record.typeId), record.categoryId);

    if (isMetronome)
    {
        beatsPerBar.setValue (record.beatsPerBar, juce::dontSendNotification);
        beatUnit.setValue (record.beatUnit, juce::dontSendNotification);
        accentSwitch.setToggleState (record.accent, juce::dontSendNotification);
    }
    else
    {
        fillList (grooveList, library->getPatternNames (record.categoryId), record.id);
    }

    if (levelMeter != nullptr)
        levelMeter->setGain ((float) record.levelDb, juce::dontSendNotification);

    panKnob.setPan (juce::jlimit (-100.0f, 100.0f, record.pan * 100.0f));
    bassKnob.setValue (record.bassDb, juce::dontSendNotification);
    trebleKnob.setValue (record.trebleDb, juce::dontSendNotification);
    reverbKnob.setValue (record.reverb * reverbKnob.getMaximum(), juce::dontSendNotification);
}

void VyrRhythmEditor::updateBeatIndicator (bool isRunning)
{
    const auto& record = getCurrentSettings();
    const auto bars = record.typeId == VyrRhythmPattern::metronomeType ? -record.bars : record.bars;
    bool changed = false;

    if (beatIndicator != nullptr)
    {
        if (isRunning && beatIndicator->getBars() == std::abs (bars)
            && beatIndicator->getBeatsPerBar() == record.beatsPerBar && beatIndicator->getBeatUnit() == record.beatUnit
            && beatIndicator->getMask().containsChar (':') == (bars > 0))
            return;

        removeChildComponent (beatIndicator.get());
        beatIndicator.reset();
        changed = true;
    }

    if (isRunning && transport != nullptr)
    {
        beatIndicator = std::make_unique<VyrBeatIndicator> (*transport, bars, record.beatsPerBar, record.beatUnit);
        addAndMakeVisible (*beatIndicator);
        changed = true;
    }

    if (changed)
        resized();
}

} // namespace vyr
