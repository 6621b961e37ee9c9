#include "tools/recorder/VyrRecorderEditor.h"

#include "app/AppBase.h"
#include "base/VyrCommands.h"
#include "res/Icons.h"
#include "tools/panel/VyrToolsManager.h"
#include "tools/recorder/VyrRecorder.h"
#include "widgets/look/VyrDrawUtils.h"

namespace vyr
{

namespace
{

VyrRecorder* findRecorder (const std::shared_ptr<VyrTransport>& transport)
{
    return transport != nullptr ? dynamic_cast<VyrRecorder*> (transport->getPlayer (VyrTransport::Tool::recorder))
                                : nullptr;
}
} // namespace

std::unique_ptr<VyrToolsEditor> VyrRecorderEditor::makePage (VyrToolsManager& manager)
{
    return std::make_unique<VyrRecorderEditor> (manager);
}

VyrRecorderEditor::VyrRecorderEditor (VyrToolsManager& manager)
    : VyrToolsEditor (manager, true),
      historyLabel (std::make_unique<cmn::AppLabel> (juce::String(), juce::translate ("History"))),
      historyButton (std::make_unique<cmn::SvgDrawableButton> (res::iconRecordingHistory, sizePercent))
{
    auto* const recorder = findRecorder (transport);

    if (recorder != nullptr)
    {
        recorderSettings = recorder->getSettings();
        levelWatcher = recorder->getRecorder()->getLevelWatcher();
    }

    historyLabel->setJustificationType (juce::Justification::centred);
    historyButton->setTooltip (juce::translate ("Recording history"));
    historyButton->setWantsKeyboardFocus (false);
    historyButton->addListener (this);
    addAndMakeVisible (*historyLabel);
    addAndMakeVisible (*historyButton);

    if (recorderSettings != nullptr)
    {
        settingsSheet = std::make_unique<VyrRecorderSheet> (recorderSettings);
        addAndMakeVisible (*settingsSheet);
    }

    measuredTexts.add (juce::translate ("History"));

    levelMeter = makeLevelMeter (levelWatcher.get());

    if (levelMeter != nullptr)
    {
        levelMeter->setLevelWatcher (levelWatcher.get());
        levelMeter->setWantsKeyboardFocus (false);
        levelMeter->setShowSlider (false);
        addChildComponent (*levelMeter);
    }

    indicator.setTooltip ("mm : ss");
    addChildComponent (indicator);

    const auto recording = transport != nullptr && transport->isRecording();
    running = ! recording;
    setRunning (recording);
    updateControls();
    updateTooltips();
}

VyrRecorderEditor::~VyrRecorderEditor()
{
    if (levelMeter != nullptr)
        levelMeter->setLevelWatcher (nullptr);

    levelMeter.reset();
    levelWatcher.reset();
    settingsSheet.reset();
    recorderSettings.reset();
}

VyrRecorder* VyrRecorderEditor::getRecorder() const
{
    return findRecorder (transport);
}

//==============================================================================
juce::String VyrRecorderEditor::getToolTitle()
{
    return VyrToolsManager::getPageTitle (VyrToolsManager::recorderPage);
}

juce::String VyrRecorderEditor::getShortcutKeysText()
{
    auto* const app = cmn::AppBase::peekInstance();
    return app != nullptr ? app->getCommandKeysText (commands::ideasRecording) : juce::String();
}

void VyrRecorderEditor::startTool()
{
    if (auto* const recorder = getRecorder())
        recorder->start();
}

void VyrRecorderEditor::stopTool()
{
    if (auto* const recorder = getRecorder())
        recorder->stop();
}

void VyrRecorderEditor::buttonClicked (juce::Button* button)
{
    if (button == historyButton.get())
        VyrRecorder::showHistoryAsync (getRecorder());
    else
        VyrToolsEditor::buttonClicked (button);
}

//==============================================================================
void VyrRecorderEditor::recordingStarted()
{
    setRunning (true);
    indicator.setSeconds (0);
}

void VyrRecorderEditor::recordingStopped()
{
    setRunning (false);
    indicator.setSeconds (0);
}

void VyrRecorderEditor::recordingPositionChanged (int seconds)
{
    indicator.setSeconds (std::max (0, seconds));
}

void VyrRecorderEditor::updateControls()
{
    const auto hasRecorder = getRecorder() != nullptr;
    startButton->setEnabled (hasRecorder);
    startLabel->setEnabled (hasRecorder);

    if (settingsSheet != nullptr)
        settingsSheet->setControlsEnabled (! running);

    levelLabel->setEnabled (running);

    if (levelMeter != nullptr)
        levelMeter->setVisible (running);

    indicator.setVisible (running);

    if (! running)
        indicator.setSeconds (0);
}

void VyrRecorderEditor::layoutControls (juce::Rectangle<int> belowButtons, juce::Rectangle<int> belowLevel,
                                        juce::Rectangle<int> rest)
{
    auto area = belowButtons;
    area.removeFromTop (std::min (area.getHeight(), 2 * padY));
    historyLabel->setBounds (area.removeFromTop (std::min (area.getHeight(), labelHeight)));
    const auto buttonRow = area.removeFromTop (std::min (area.getHeight(), buttonSize));
    historyButton->setBounds (area.getX() + (area.getWidth() - buttonSize) / 2, buttonRow.getY(),
                              std::max (0, buttonSize), buttonRow.getHeight());

    if (levelMeter != nullptr)
    {
        auto level = belowLevel;
        const auto digitsRow = level.removeFromBottom (std::min (level.getHeight(), wideButtonSize));
        indicator.setBounds (indicator.getDigitsArea (digitsRow));
        level.removeFromBottom (std::min (level.getHeight(), padY));
        const auto meterWidth = std::max (0, juce::roundToInt (1.25 * wideButtonSize));
        levelMeter->setBounds (level.getX() + (level.getWidth() - meterWidth) / 2, level.getY(), meterWidth,
                               level.getHeight());
    }

    const auto contentWidth = settingsSheet != nullptr ? settingsSheet->getContentWidth() : 650;
    settingsArea = { rest.getX(), rest.getY(),
                     std::max (0, std::min (rest.getWidth(), contentWidth + cmn::charWidthUnits (4.0f)) + 20),
                     rest.getHeight() };

    if (settingsSheet != nullptr)
    {
        auto sheet = settingsArea.reduced (padX, padY);
        sheet.setHeight (std::max (0, sheet.getHeight() - 10));
        settingsSheet->setBounds (sheet);
    }
}

void VyrRecorderEditor::paint (juce::Graphics& g)
{
    VyrToolsEditor::paint (g);

    if (! settingsArea.isEmpty())
        VyrDrawUtils::drawPanelBackground (g, settingsArea.toFloat(), true);
}

} // namespace vyr
