#pragma once

#include "base/TapCounter.h"
#include "tools/panel/VyrToolsEditor.h"
#include "tools/rhythm/RhythmSettings.h"
#include "tools/rhythm/VyrBeatIndicator.h"
#include "tools/rhythm/VyrBeatUnitSlider.h"
#include "widgets/controls/AppComboBox.h"
#include "widgets/controls/PanSlider.h"
#include "widgets/controls/SvgButtonsGroup.h"
#include "widgets/controls/SwitchButton.h"
#include "widgets/meters/GainLevelMeter.h"

namespace vyr
{

class VyrRhythmPlayer;

/** The "Rhythm player" page of the tools panel: metronome or drums, the sound or the style and groove, tempo and tap
    tempo, the metronome's metre and accent, level and pan, and for the drums bass, treble and reverb. While the player
    runs it shows the bar and beat.

    Every change goes to the player as a whole record; the controls follow the player's state reports. The page keeps
    one record for each type and stores both in "rhythm.cfg" when it goes. Message thread.
*/
class VyrRhythmEditor : public VyrToolsEditor,
                        private juce::ComboBox::Listener,
                        private cmn::LevelWatcher::MeterCompBase::Listener,
                        private cmn::PanSlider::Listener,
                        private juce::Slider::Listener,
                        private cmn::SvgButtonsGroup::Listener
{
public:
    /** Reads the settings from the file, which may be missing. */
    VyrRhythmEditor (VyrToolsManager&, juce::File settingsFile = RhythmSettings::getDefaultFile());
    ~VyrRhythmEditor() override;

    static std::unique_ptr<VyrToolsEditor> makePage (VyrToolsManager&);

    juce::String getToolTitle() override;
    juce::String getShortcutKeysText() override;
    void startTool() override;
    void stopTool() override;
    void updateControls() override;
    void layoutControls (juce::Rectangle<int> belowButtons, juce::Rectangle<int> belowLevel,
                         juce::Rectangle<int> rest) override;
    void updateTooltips() override;

    void lookAndFeelChanged() override;
    void paint (juce::Graphics&) override;

    //==============================================================================
    // The tool commands.

    void tap();
    bool performToolCommand (juce::CommandID) override;
    void setToolLevelDb (float dB) override;
    void toggleMetronome() { toggleType (VyrRhythmPattern::metronomeType); }
    void toggleDrums() { toggleType (VyrRhythmPattern::drumsType); }

    //==============================================================================
    const VyrRhythmPattern& getCurrentSettings() const noexcept;
    int getCurrentType() const noexcept { return currentType; }
    void selectPattern (int patternId);
    void selectCategory (int categoryId);
    VyrBeatIndicator* getBeatIndicator() const noexcept { return beatIndicator.get(); }
    juce::Slider& getTempoControl() noexcept { return tempo; }
    juce::ComboBox& getSoundControl() noexcept { return soundList; }
    juce::ComboBox& getStyleControl() noexcept { return styleList; }
    juce::Slider& getBeatsPerBarControl() noexcept { return beatsPerBar; }
    juce::Slider& getBeatUnitControl() noexcept { return beatUnit; }
    juce::Button& getAccentControl() noexcept { return accentSwitch; }
    cmn::PanSlider& getPanControl() noexcept { return panKnob; }
    juce::Slider& getBassControl() noexcept { return bassKnob; }
    juce::Slider& getTrebleControl() noexcept { return trebleKnob; }
    juce::Slider& getReverbControl() noexcept { return reverbKnob; }

    /** Replaces the tap tempo's clock. */
    void setTapClock (cmn::TapCounter::Clock);

private:
    void rhythmStarted() override { setRunning (true); }
    void rhythmStopped() override { setRunning (false); }
    void rhythmStateChanged() override;

    void buttonClicked (juce::Button*) override;
    void comboBoxChanged (juce::ComboBox*) override;
    void sliderValueChanged (juce::Slider*) override;
    void panSliderValueChanged (cmn::PanSlider*, float value) override;
    void meterGainChanged (cmn::LevelWatcher::MeterCompBase*, float gainDb) override;
    void buttonsGroupClicked (int key) override;

    VyrRhythmPlayer* getPlayer() const;
    VyrRhythmPattern& current() noexcept;
    void setSettings (const VyrRhythmPattern&, bool refresh);
    void applySettings();
    void refreshControls (const VyrRhythmPattern&);
    void fillList (juce::ComboBox&, const juce::StringPairArray& names, int selectedId);
    void updateBeatIndicator (bool running);
    void toggleType (int typeId);
    void addCaption (cmn::AppLabel&, bool dimmed);
    void createControls();
    void createTempoControls();
    void createSoundControls();
    void createMixControls();
    void layoutTempoArea (juce::Rectangle<int>);
    void layoutLevelArea (juce::Rectangle<int>);
    void layoutSoundArea (juce::Rectangle<int>);
    void layoutEqArea (juce::Rectangle<int>);

    static constexpr int minTempo = 30, maxTempo = 320;
    static constexpr double reverbMaximum = 100.0;

    const juce::File settingsFile;
    int currentType = VyrRhythmPattern::metronomeType;
    VyrRhythmPattern metronomeSettings, drumsSettings;
    cmn::TapCounter tapCounter { 0.0 };
    std::unique_ptr<VyrBeatIndicator> beatIndicator;
    std::shared_ptr<cmn::LevelWatcher> levelWatcher;
    juce::Rectangle<int> tempoArea, soundArea, eqArea;
    int eqCaptionWidth = 0;

    cmn::AppLabel tempoCaption, tapCaption;
    juce::Slider tempo;
    cmn::SvgDrawableButton tapButton;
    cmn::SvgButtonsGroup typeSelector;
    cmn::AppLabel soundCaption, styleCaption;
    cmn::AppComboBox soundList, styleList;
    cmn::AppLabel grooveCaption;
    cmn::AppComboBox grooveList;
    cmn::AppLabel signatureCaption;
    juce::Slider beatsPerBar;
    cmn::AppLabel slashCaption;
    VyrBeatUnitSlider beatUnit;
    cmn::AppLabel accentCaption;
    cmn::SwitchButton accentSwitch;
    cmn::PanSlider panKnob;
    cmn::AppLabel bassCaption;
    cmn::CenteredRotarySlider bassKnob { 12.0, 1.0 };
    cmn::AppLabel trebleCaption;
    cmn::CenteredRotarySlider trebleKnob { 12.0, 1.0 };
    cmn::AppLabel reverbCaption;
    cmn::CenteredRotarySlider reverbKnob { reverbMaximum, 1.0 };
    cmn::ValueBubble bassBubble { bassKnob }, trebleBubble { trebleKnob }, reverbBubble { reverbKnob };
    std::unique_ptr<cmn::GainLevelMeter> levelMeter;

    JUCE_DECLARE_NON_COPYABLE (VyrRhythmEditor)
};

} // namespace vyr
