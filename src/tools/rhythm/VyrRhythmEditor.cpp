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
constexpr int minTempo = 30, maxTempo = 320;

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

/** The values of the beat-unit control and their places along it. */
constexpr int beatUnits[] { 1, 2, 4, 8, 16, 32 };
} // namespace

//==============================================================================
VyrBeatUnitSlider::VyrBeatUnitSlider() : juce::Slider (IncDecButtons, TextBoxLeft)
{
    setRange (1.0, 32.0, 1.0);
    setIncDecButtonsMode (incDecButtonsDraggable_Vertical);
}

double VyrBeatUnitSlider::snapValue (double proposed, DragMode)
{
    const auto now = getValue();

    for (int i = 1; i < (int) std::size (beatUnits) - 1; ++i)
    {
        const auto low = beatUnits[i], high = beatUnits[i + 1];
        if (proposed > low && proposed < high)
            return proposed > now ? high : low;
    }

    return proposed;
}

double VyrBeatUnitSlider::valueToProportionOfLength (double value)
{
    for (int i = 0; i < (int) std::size (beatUnits) - 1; ++i)
        if (value <= beatUnits[i])
            return (i + 1) / 6.0;

    return 1.0;
}

double VyrBeatUnitSlider::proportionOfLengthToValue (double proportion)
{
    for (int i = 0; i < (int) std::size (beatUnits) - 1; ++i)
        if (proportion <= (i + 1) / 6.0)
            return beatUnits[i];

    return 32.0;
}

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

void VyrRhythmEditor::createControls()
{
    const auto centreCaption = [this] (cmn::AppLabel& label, bool dimmed)
    {
        label.setJustificationType (juce::Justification::centred);
        if (dimmed)
            label.setAlpha (captionAlpha);
        addChildComponent (label);
    };

    centreCaption (tempoCaption, false);
    tempo.setRange (minTempo, maxTempo, 1.0);
    tempo.setIncDecButtonsMode (juce::Slider::incDecButtonsDraggable_Vertical);
    tempo.addListener (this);
    addChildComponent (tempo);

    centreCaption (tapCaption, false);
    tapButton.setTooltip (juce::translate ("Tap tempo"));
    tapButton.setWantsKeyboardFocus (false);
    tapButton.addListener (this);
    addChildComponent (tapButton);

    typeSelector.addButton (VyrRhythmPattern::metronomeType, res::iconMetronome, juce::translate ("Metronome"));
    typeSelector.addButton (VyrRhythmPattern::drumsType, res::iconDrums, juce::translate ("Drums"));
    typeSelector.setWantsKeyboardFocus (false);
    typeSelector.addListener (this);
    addChildComponent (typeSelector);

    centreCaption (soundCaption, true);
    centreCaption (styleCaption, true);
    for (auto* list : { &soundList, &styleList, &grooveList })
    {
        list->addListener (this);
        addChildComponent (*list);
    }
    centreCaption (grooveCaption, true);

    centreCaption (signatureCaption, true);
    beatsPerBar.setRange (1.0, 32.0, 1.0);
    beatsPerBar.setIncDecButtonsMode (juce::Slider::incDecButtonsDraggable_Vertical);
    for (auto* control : { &beatsPerBar, static_cast<juce::Slider*> (&beatUnit) })
    {
        control->addListener (this);
        addChildComponent (*control);
    }
    centreCaption (slashCaption, true);

    accentCaption.setJustificationType (juce::Justification::centredRight);
    accentCaption.setAlpha (captionAlpha);
    addChildComponent (accentCaption);
    accentSwitch.setTooltip (juce::translate ("First beat accented"));
    accentSwitch.setClickingTogglesState (false);
    accentSwitch.painter = &VyrDrawUtils::drawToolButton;
    accentSwitch.addListener (this);
    addChildComponent (accentSwitch);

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
        centreCaption (caption, true);
        knob.setTooltip (caption.getText());
        knob.setTextValueSuffix (suffix);
        paintKnob (knob, image);
        bubble.setDisplay (true, true, this);
        knob.addListener (this);
        addChildComponent (knob);
    }

    reverbKnob.setRange (0.0, reverbMaximum, 1.0);

    for (juce::Component* always :
         { (juce::Component*) &tempoCaption, (juce::Component*) &tempo, (juce::Component*) &tapCaption,
           (juce::Component*) &tapButton, (juce::Component*) &typeSelector, (juce::Component*) &panKnob })
        always->setVisible (true);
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

void VyrRhythmEditor::toggleType (int typeId)
{
    if (currentType == typeId)
    {
        if (running)
            stopTool();
        else
            startTool();
        return;
    }

    buttonsGroupClicked (typeId);

    if (! running)
        startTool();
}

void VyrRhythmEditor::tap()
{
    auto& record = current();

    if (tapCounter.isTimedOut())
        tapCounter.reset (record.tempo);

    const auto tapped = juce::roundToInt (tapCounter.tap());

    if (tapped >= minTempo && tapped != record.tempo)
        tempo.setValue (tapped, juce::sendNotificationSync);
}

bool VyrRhythmEditor::performToolCommand (juce::CommandID id)
{
    switch (id)
    {
        case commands::metronome:
            toggleMetronome();
            return true;
        case commands::drums:
            toggleDrums();
            return true;
        case commands::tapTempo:
            tap();
            return true;
        default:
            return false;
    }
}

void VyrRhythmEditor::setToolLevelDb (float dB)
{
    metronomeSettings.levelDb = dB;
    drumsSettings.levelDb = dB;
    applySettings();
}

//==============================================================================
void VyrRhythmEditor::buttonClicked (juce::Button* button)
{
    if (button == &tapButton)
    {
        tap();
    }
    else if (button == &accentSwitch)
    {
        current().accent = ! accentSwitch.getToggleState();
        applySettings();
    }
    else
    {
        VyrToolsEditor::buttonClicked (button);
    }
}

void VyrRhythmEditor::buttonsGroupClicked (int key)
{
    if (key == currentType)
        return;

    currentType = key;

    if (auto* player = getPlayer())
        player->setPattern (getCurrentSettings());
    else
        refreshControls (getCurrentSettings());
}

void VyrRhythmEditor::comboBoxChanged (juce::ComboBox* list)
{
    if (list == &soundList || list == &styleList)
    {
        selectCategory (list->getSelectedId());
        applySettings();
    }
    else if (list == &grooveList)
    {
        selectPattern (list->getSelectedId());
        applySettings();
    }

    if (isShowing())
        grabKeyboardFocus();
}

void VyrRhythmEditor::sliderValueChanged (juce::Slider* slider)
{
    if (! slider->isVisible())
        return;

    auto& record = current();
    const auto v = juce::roundToInt (slider->getValue());

    if (slider == &tempo)
    {
        if (v == record.tempo)
            return;
        record.tempo = juce::jlimit (minTempo, maxTempo, v);
    }
    else if (slider == &beatsPerBar)
    {
        if (v == record.beatsPerBar)
            return;
        record.beatsPerBar = juce::jlimit (1, 32, v);
        if (record.beatsPerBar != v)
            beatsPerBar.setValue (record.beatsPerBar, juce::dontSendNotification);
    }
    else if (slider == &beatUnit)
    {
        if (v == record.beatUnit)
            return;
        record.beatUnit = RhythmSettings::roundBeatUnit (v);
        if (record.beatUnit != v)
            beatUnit.setValue (record.beatUnit, juce::dontSendNotification);
    }
    else if (slider == &bassKnob || slider == &trebleKnob)
    {
        auto& dB = slider == &bassKnob ? record.bassDb : record.trebleDb;
        if (slider->getValue() == dB)
            return;
        dB = slider->getValue();
    }
    else if (slider == &reverbKnob)
    {
        if (v == juce::roundToInt (record.reverb * reverbMaximum))
            return;
        record.reverb = (float) (v / reverbMaximum);
    }
    else
    {
        return;
    }

    applySettings();
}

void VyrRhythmEditor::panSliderValueChanged (cmn::PanSlider*, float value)
{
    if (! panKnob.isVisible() || value / 100.0f == current().pan)
        return;

    current().pan = value / 100.0f;
    applySettings();
}

void VyrRhythmEditor::meterGainChanged (cmn::LevelWatcher::MeterCompBase*, float gainDb)
{
    if ((double) gainDb == current().levelDb)
        return;

    current().levelDb = gainDb;
    applySettings();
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

//==============================================================================
void VyrRhythmEditor::lookAndFeelChanged()
{
    buttonSize = 0;
    VyrToolsEditor::lookAndFeelChanged();
    resized();

    int widest = 0;
    for (auto* caption : { &bassCaption, &trebleCaption })
        widest = std::max (widest, (int) std::ceil (caption->getFont().getStringWidthFloat (caption->getText())));
    widest =
        std::max (widest, (int) std::ceil (bassCaption.getFont().getStringWidthFloat (juce::translate ("Drums EQ"))));
    eqCaptionWidth = widest + 8;
}

void VyrRhythmEditor::layoutControls (juce::Rectangle<int>, juce::Rectangle<int> belowLevel, juce::Rectangle<int> rest)
{
    auto content = rest;
    const auto take = [&content] (int width)
    { return content.removeFromLeft (std::clamp (width, 0, content.getWidth())); };
    const auto row = [] (juce::Rectangle<int>& area, int height)
    { return area.removeFromTop (std::clamp (height, 0, area.getHeight())); };
    const auto C = [] (float units) { return cmn::charWidthUnits (units); };

    tempoArea = take (C (10.0f));
    {
        auto area = tempoArea.reduced (padX, 0);
        row (area, padY);
        tempoCaption.setBounds (row (area, labelHeight));
        row (area, padY);
        const auto height = juce::roundToInt (1.1 * VyrToolsManager::getToolMetrics().rowHeight);
        const auto line = row (area, height);
        tempo.setBounds (line.withSizeKeepingCentre (std::min (line.getWidth(), C (7.0f)), line.getHeight()));
        tempo.setTextBoxStyle (juce::Slider::TextBoxLeft, false,
                               std::max (0, tempo.getWidth() - juce::roundToInt (1.1 * tempo.getHeight())),
                               tempo.getHeight());
        row (area, padY);
        tapCaption.setBounds (row (area, labelHeight));
        const auto buttons = row (area, buttonSize);
        tapButton.setBounds (
            buttons.withSizeKeepingCentre (std::min (buttonSize, buttons.getWidth()), buttons.getHeight()));

        if (beatIndicator != nullptr)
        {
            row (area, padY);
            beatIndicator->setBounds (
                beatIndicator->getDigitsArea (area.withX (tempoArea.getX()).withWidth (tempoArea.getWidth())));
        }
    }

    if (levelMeter != nullptr)
    {
        auto level = belowLevel;
        const auto knobRow = level.removeFromBottom (std::min (level.getHeight(), wideButtonSize));
        panKnob.setBounds (
            knobRow.withSizeKeepingCentre (std::min (wideButtonSize, knobRow.getWidth()), knobRow.getHeight()));
        level.removeFromBottom (std::min (level.getHeight(), padY));
        const auto meterWidth = juce::roundToInt (1.2 * wideButtonSize);
        levelMeter->setBounds (level.getX() + (level.getWidth() - meterWidth) / 3, level.getY(), meterWidth,
                               level.getHeight());
        levelMeter->setVisible (! level.isEmpty());
    }

    soundArea = take (C (24.0f));
    layoutSoundArea (soundArea);

    eqArea = take (std::max (eqCaptionWidth, levelArea.getWidth()) + 2 * padX);
    layoutEqArea (eqArea);
}

void VyrRhythmEditor::layoutSoundArea (juce::Rectangle<int> area)
{
    const auto rowHeight = VyrToolsManager::getToolMetrics().rowHeight;
    const auto C = [] (float units) { return cmn::charWidthUnits (units); };
    const auto x2 = area.getX() + 2 * padX, w2 = std::max (0, area.getWidth() - 4 * padX);
    const auto x4 = area.getX() + 4 * padX, w4 = std::max (0, area.getWidth() - 8 * padX);
    auto y = area.getY() + 2 * padY;

    const auto selectorWidth = std::min (w2, 4 * buttonSize);
    typeSelector.setBounds (x2 + (w2 - selectorWidth) / 2, y, selectorWidth, buttonSize);
    y += buttonSize + 2 * padY;
    soundCaption.setBounds (x2, y, w2, labelHeight);
    styleCaption.setBounds (x2, y, w2, labelHeight);
    y += labelHeight + padY / 4;
    soundList.setBounds (x4, y, w4, rowHeight);
    styleList.setBounds (x4, y, w4, rowHeight);
    y += rowHeight + padY;
    const juce::Rectangle<int> captionRow (x4, y, w4, labelHeight);
    const juce::Rectangle<int> controlRow (x4, y + labelHeight + padY / 4, w4, rowHeight);

    grooveCaption.setBounds (captionRow);
    grooveList.setBounds (controlRow);

    const auto m = std::min (w4, std::max (C (5.0f), 3 * w4 / 4));
    const auto leftWidth = std::max (0, std::min (m - 4, juce::roundToInt (C (12.5f))));
    signatureCaption.setBounds (x4 + 4, captionRow.getY(), leftWidth, labelHeight);

    auto controls = juce::Rectangle<int> (x4 + 4, controlRow.getY(), leftWidth, rowHeight);
    const auto incDecWidth = std::min (controls.getWidth() * 2 / 5, C (5.0f));
    for (auto* control : { &beatsPerBar, static_cast<juce::Slider*> (&beatUnit) })
    {
        control->setBounds (control == &beatsPerBar ? controls.removeFromLeft (incDecWidth)
                                                    : controls.removeFromRight (incDecWidth));
        control->setTextBoxStyle (juce::Slider::TextBoxLeft, false, std::max (0, control->getWidth() - rowHeight),
                                  rowHeight);
    }
    slashCaption.setBounds (controls.withSizeKeepingCentre (std::min (controls.getWidth(), C (2.5f)), rowHeight));

    const juce::Rectangle<int> right (x4 + m, captionRow.getY(), w4 - m, labelHeight);
    accentCaption.setBounds (right.reduced (4, 0));
    accentSwitch.setBounds (x4 + m, controlRow.getY(), w4 - m, rowHeight);
}

void VyrRhythmEditor::layoutEqArea (juce::Rectangle<int> area)
{
    auto inner = area.reduced (padX, padY);
    const auto knob = std::max (0, std::min (wideButtonSize, (inner.getHeight() - 3 * labelHeight - 3 * padY) / 3));
    const auto place = [&] (cmn::AppLabel& caption, juce::Slider& control)
    {
        caption.setBounds (inner.removeFromTop (std::min (labelHeight, inner.getHeight())));
        const auto line = inner.removeFromTop (std::min (knob, inner.getHeight()));
        control.setBounds (line.withSizeKeepingCentre (std::min (knob, line.getWidth()), line.getHeight()));
        inner.removeFromTop (std::min (padY, inner.getHeight()));
    };

    place (bassCaption, bassKnob);
    place (trebleCaption, trebleKnob);
    place (reverbCaption, reverbKnob);
}

void VyrRhythmEditor::paint (juce::Graphics& g)
{
    VyrToolsEditor::paint (g);

    for (auto area : { tempoArea, soundArea })
        if (! area.isEmpty())
            VyrDrawUtils::drawPanelBackground (g, area.toFloat(), true);

    if (getCurrentSettings().typeId == VyrRhythmPattern::drumsType && ! eqArea.isEmpty())
        VyrDrawUtils::drawPanelBackground (g, eqArea.toFloat(), true);
}

} // namespace vyr
