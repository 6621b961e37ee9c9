// The rhythm page's answers to the user: its tool commands and its controls' listeners.

#include "base/VyrCommands.h"
#include "tools/rhythm/VyrRhythmEditor.h"
#include "tools/rhythm/VyrRhythmPlayer.h"

namespace vyr
{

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

} // namespace vyr
