#include "tools/panel/VyrToolsEditor.h"

#include "app/AppBase.h"
#include "tools/panel/VyrToolsManager.h"
#include "widgets/look/BaseLookAndFeel.h"
#include "widgets/look/VyrDrawUtils.h"

namespace vyr
{

namespace
{
constexpr int spaceKeyCode = 32;

std::unique_ptr<cmn::AppLabel> makeCaption (juce::Component& owner, const juce::String& text, bool visible)
{
    auto label = std::make_unique<cmn::AppLabel> (juce::String(), text);
    label->setJustificationType (juce::Justification::centred);
    owner.addChildComponent (*label);
    label->setVisible (visible);
    return label;
}

std::unique_ptr<cmn::SvgDrawableButton> makeTransportButton (VyrToolsEditor& owner, int iconId, int sizePercent,
                                                             const juce::String& tooltip)
{
    auto button = std::make_unique<cmn::SvgDrawableButton> (iconId, sizePercent);
    button->setWantsKeyboardFocus (false);
    button->setTooltip (tooltip);
    owner.addChildComponent (*button);
    button->addListener (&owner);
    return button;
}

/** Takes a row of at most the given height off the top of the area. */
juce::Rectangle<int> takeRow (juce::Rectangle<int>& area, int height)
{
    return area.removeFromTop (juce::jmin (area.getHeight(), height));
}

juce::Rectangle<int> insetArea (juce::Rectangle<int> area, int dx, int dy)
{
    return { area.getX() + dx, area.getY() + dy, juce::jmax (0, area.getWidth() - 2 * dx),
             juce::jmax (0, area.getHeight() - 2 * dy) };
}
} // namespace

VyrToolsEditor::VyrToolsEditor (VyrToolsManager& manager, bool recordsAudioToo)
    : toolsManager (&manager),
      audioDeviceManager (manager.getAudioDeviceManager()),
      transport (manager.getTransport()),
      deviceManager (manager.getDeviceManager()),
      recordsAudio (recordsAudioToo),
      startText (TRANS ("Start")),
      startTooltip (recordsAudioToo ? TRANS ("Start recording") : TRANS ("Start playback")),
      stopText (TRANS ("Stop")),
      stopTooltip (recordsAudioToo ? TRANS ("Stop recording") : TRANS ("Stop playback"))
{
    setOpaque (true);
    setWantsKeyboardFocus (true);

    startLabel = makeCaption (*this, startText, false);
    startButton = makeTransportButton (*this, recordsAudio ? res::iconRecord : playIconId, sizePercent, startTooltip);
    stopLabel = makeCaption (*this, stopText, false);
    stopButton = makeTransportButton (*this, res::iconStop, sizePercent, stopTooltip);
    levelLabel = makeCaption (*this, TRANS ("Level"), true);

    measuredTexts.add (startText);
    measuredTexts.add (stopText);

    if (transport != nullptr)
        transport->addListener (this);

    if (auto* commands = getCommandManager())
        commands->getKeyMappings()->addChangeListener (this);
}

VyrToolsEditor::~VyrToolsEditor()
{
    if (auto* commands = getCommandManager())
        commands->getKeyMappings()->removeChangeListener (this);

    if (transport != nullptr)
        transport->removeListener (this);

    listeners.clear();
    levelLabel.reset();
    stopButton.reset();
    stopLabel.reset();
    startButton.reset();
    startLabel.reset();
}

juce::ApplicationCommandManager* VyrToolsEditor::getCommandManager() const
{
    auto* app = cmn::AppBase::peekInstance();
    return app != nullptr ? &app->getCommandManager() : nullptr;
}

//==============================================================================
void VyrToolsEditor::lookAndFeelChanged()
{
    buttonSize = 0;
    resized();
}

void VyrToolsEditor::computeMetrics()
{
    const auto metrics = VyrToolsManager::getToolMetrics();
    labelHeight = metrics.labelHeight;
    buttonSize = metrics.buttonSize;
    padX = padY = buttonSize / 4;
    wideButtonSize = 4 * buttonSize / 3;

    const auto& font = cmn::currentLookAndFeel().baseFont;
    int widest = buttonSize;
    for (const auto& text : measuredTexts)
        widest = juce::jmax (widest, (int) std::ceil (font.getStringWidthFloat (text)));

    leftColumnWidth = widest + buttonSize;
}

void VyrToolsEditor::resized()
{
    if (buttonSize < 1)
        computeMetrics();

    const int vm = cmn::textHeightUnits (0.1f), hm = cmn::charWidthUnits (0.75f);
    auto inner = insetArea (getLocalBounds(), hm, vm);

    transportArea = inner.removeFromLeft (juce::jmin (inner.getWidth(), leftColumnWidth + buttonSize));
    auto transportInner = insetArea (transportArea, padX, padY);
    const auto captionRow = takeRow (transportInner, labelHeight);
    startLabel->setBounds (captionRow);
    stopLabel->setBounds (captionRow);

    const auto buttonRow = takeRow (transportInner, buttonSize);
    const juce::Rectangle<int> buttonBounds (
        buttonRow.getX() + juce::jmin (buttonRow.getWidth(), (buttonRow.getWidth() - buttonSize) / 2), buttonRow.getY(),
        buttonSize, buttonRow.getHeight());
    startButton->setBounds (buttonBounds);
    stopButton->setBounds (buttonBounds);

    levelArea = inner.removeFromLeft (juce::jmin (inner.getWidth(), cmn::charWidthUnits (8.0f)));
    auto levelInner = insetArea (levelArea, padX, padY);
    levelLabel->setBounds (takeRow (levelInner, labelHeight));

    layoutControls (transportInner, levelInner, inner);
}

void VyrToolsEditor::paint (juce::Graphics& g)
{
    g.fillAll (cmn::currentLookAndFeel().windowBackgroundColour);

    for (const auto& area : { transportArea, levelArea })
        if (area.getWidth() > 0 && area.getHeight() > 0)
            VyrDrawUtils::drawPanelBackground (g, area.toFloat(), true);
}

bool VyrToolsEditor::keyPressed (const juce::KeyPress& key)
{
    const int code = key.getKeyCode();

    if (code == spaceKeyCode || code == juce::KeyPress::playKey)
    {
        if (isRunning())
            stopTool();
        else
            startTool();
        return true;
    }

    if (code == juce::KeyPress::stopKey)
    {
        if (! isRunning())
            return false;
        stopTool();
        return true;
    }

    if (code == juce::KeyPress::rewindKey)
        rewindKeyPressed();
    else if (code == juce::KeyPress::fastForwardKey)
        fastForwardKeyPressed();

    return false;
}

//==============================================================================
void VyrToolsEditor::updateTooltips()
{
    const auto keys = getShortcutKeysText();
    if (keys.isEmpty())
        return;

    if (startButton != nullptr)
        startButton->setTooltip (startTooltip + " [" + keys + "]");
    if (stopButton != nullptr)
        stopButton->setTooltip (stopTooltip + " [" + keys + "]");
}

void VyrToolsEditor::setRunning (bool value)
{
    if (running.exchange (value) == value)
        return;

    startLabel->setVisible (! value);
    startButton->setVisible (! value);
    stopLabel->setVisible (value);
    stopButton->setVisible (value);
    updateControls();

    juce::MessageManager::callAsync (
        [weak = juce::WeakReference<VyrToolsEditor> (this)]
        {
            if (auto* panel = weak.get())
                panel->listeners.call ([panel] (Listener& l) { l.toolRunningChanged (panel); });
        });
}

void VyrToolsEditor::buttonClicked (juce::Button* button)
{
    if (button == startButton.get())
        startTool();
    else if (button == stopButton.get())
        stopTool();
}

void VyrToolsEditor::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (auto* commands = getCommandManager(); commands != nullptr && source == commands->getKeyMappings())
        updateTooltips();
}

std::unique_ptr<cmn::GainLevelMeter> VyrToolsEditor::makeLevelMeter (const cmn::LevelWatcher* watcher)
{
    constexpr int maxBars = 2;
    constexpr cmn::FaderTaper taper { 6.0, -100.0 };

    if (watcher == nullptr || watcher->getNumChannels() <= 0)
        return nullptr;

    return std::make_unique<cmn::GainLevelMeter> (std::min (maxBars, watcher->getNumChannels()),
                                                  cmn::currentLookAndFeel().windowBackgroundColour, taper);
}

} // namespace vyr
