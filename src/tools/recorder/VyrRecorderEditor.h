#pragma once

#include "tools/panel/VyrBaseIndicator.h"
#include "tools/panel/VyrToolsEditor.h"
#include "tools/recorder/VyrRecorderSheet.h"
#include "widgets/meters/GainLevelMeter.h"

namespace vyr
{

class VyrRecorder;
class VyrToolsManager;

/** The "Ideas recorder" page of the tools panel: start and stop, the history button, the level and the time while
    recording, and the settings sheet, which is locked while a recording runs. Message thread.
*/
class VyrRecorderEditor : public VyrToolsEditor
{
public:
    explicit VyrRecorderEditor (VyrToolsManager&);
    ~VyrRecorderEditor() override;

    juce::String getToolTitle() override;
    juce::String getShortcutKeysText() override;
    void startTool() override;
    void stopTool() override;
    void updateControls() override;
    void layoutControls (juce::Rectangle<int> belowButtons, juce::Rectangle<int> belowLevel,
                         juce::Rectangle<int> rest) override;

    void paint (juce::Graphics&) override;
    void buttonClicked (juce::Button*) override;

    void recordingStarted() override;
    void recordingStopped() override;
    void recordingPositionChanged (int seconds) override;

    VyrRecorderSheet& getSheet() noexcept { return *settingsSheet; }
    juce::Button& getHistoryButton() noexcept { return *historyButton; }
    VyrSecondsIndicator& getIndicator() noexcept { return indicator; }
    juce::Rectangle<int> getSettingsArea() const noexcept { return settingsArea; }

    /** The page maker for the tools panel. */
    static std::unique_ptr<VyrToolsEditor> makePage (VyrToolsManager&);

private:
    VyrRecorder* getRecorder() const;

    juce::Rectangle<int> settingsArea;
    std::unique_ptr<cmn::AppLabel> historyLabel;
    std::unique_ptr<cmn::SvgDrawableButton> historyButton;
    std::shared_ptr<VyrRecorderSettings> recorderSettings;
    std::unique_ptr<VyrRecorderSheet> settingsSheet;
    std::shared_ptr<cmn::LevelWatcher> levelWatcher;
    std::unique_ptr<cmn::GainLevelMeter> levelMeter;
    VyrSecondsIndicator indicator;

    JUCE_DECLARE_NON_COPYABLE (VyrRecorderEditor)
};

} // namespace vyr
