#include "tools/trackview/VyrPlayerEditor.h"

#include "app/AppBase.h"
#include "base/VyrCommands.h"
#include "res/Icons.h"
#include "res/Images.h"
#include "tools/panel/VyrToolsManager.h"
#include "widgets/dialogs/CallOutDialog.h"
#include "widgets/look/VyrDrawUtils.h"

namespace vyr
{

namespace
{
constexpr int hoverTimeoutMs = 2000;
constexpr cmn::FaderTaper meterTaper { 6.0, -100.0 };

std::unique_ptr<cmn::AppLabel> makeCaption (const char* text)
{
    auto label = std::make_unique<cmn::AppLabel> (juce::String(), juce::translate (text));
    label->setJustificationType (juce::Justification::centred);
    return label;
}

std::unique_ptr<cmn::SvgDrawableButton> makeToggle (int icon)
{
    auto button = std::make_unique<cmn::SvgDrawableButton> (icon, 0.15f, juce::DrawableButton::ImageFitted, 1.0f, true);
    button->setWantsKeyboardFocus (false);
    return button;
}
} // namespace

//==============================================================================
VyrPlayerIndicator::VyrPlayerIndicator()
{
    setTooltip ("mm : ss");
    currentMask = referenceMask = "--:--.-";
    digitValues.assign (5, 0);
    horizontalMargin = cmn::charWidthUnits (0.33f);
    verticalMargin = 2;
}

std::array<int, 5> VyrPlayerIndicator::toDigits (double x)
{
    // Truncated, so that the display never runs ahead of the play head: 59.9996 s is still 00:59.9. A nanosecond,
    // far below a frame, is added first, as 4.3 s is a hair under 4.3 in binary and would show 4.2.
    const double t = std::max (0.0, x) + 1.0e-9, whole = std::floor (t);
    const auto s = (int) (juce::int64 (whole) % 3600);
    const int tenths = std::min (9, (int) ((t - whole) * 10.0));
    return { (s / 60) / 10, (s / 60) % 10, (s % 60) / 10, (s % 60) % 10, tenths };
}

void VyrPlayerIndicator::setTime (double seconds)
{
    time = seconds;
    updateDigits();
}

void VyrPlayerIndicator::updateDigits()
{
    {
        const juce::ScopedLock sl (digitsLock);
        const auto t = time.load();

        if (t < 0.0)
            digitValues.assign (5, 0);
        else
        {
            const auto digits = toDigits (t);
            digitValues.assign (digits.begin(), digits.end());
        }
    }

    triggerAsyncUpdate();
}

void VyrPlayerIndicator::lookAndFeelChanged()
{
    VyrBaseIndicator::lookAndFeelChanged();
    horizontalMargin = cmn::charWidthUnits (0.33f);
    verticalMargin = 2;
}

//==============================================================================
std::unique_ptr<VyrToolsEditor> VyrPlayerEditor::makePage (VyrToolsManager& manager)
{
    return std::make_unique<VyrPlayerEditor> (manager);
}

VyrPlayerEditor::VyrPlayerEditor (VyrToolsManager& manager)
    : VyrToolsEditor (manager, false),
      openCaption (makeCaption ("Open")),
      openButton (std::make_unique<cmn::SvgDrawableButton> (res::iconOpenAudio, sizePercent)),
      recentCaption (makeCaption ("Recent")),
      recentButton (std::make_unique<cmn::SvgDrawableButton> (res::iconRecordingHistory, sizePercent)),
      panKnob (std::make_unique<cmn::PanSlider>()),
      indicator (std::make_unique<VyrPlayerIndicator>()),
      gotoStartButton (std::make_unique<cmn::SvgDrawableButton> (res::iconGotoStart, sizePercent)),
      gotoEndButton (std::make_unique<cmn::SvgDrawableButton> (res::iconGotoEnd, sizePercent)),
      restartButton (std::make_unique<cmn::SvgDrawableButton> (res::iconRestart, sizePercent)),
      loopButton (makeToggle (res::iconLoop)),
      rateBox (std::make_unique<cmn::AppComboBox>()),
      nameLabel (std::make_unique<cmn::AppLabel>()),
      eqButton (makeToggle (res::iconTrackEq))
{
    for (auto* button : { openButton.get(), recentButton.get() })
    {
        button->setWantsKeyboardFocus (false);
        button->addListener (this);
    }

    openButton->setTooltip (juce::translate ("Open an audio"));
    recentButton->setTooltip (juce::translate ("Recent audio"));

    for (auto* component : std::initializer_list<juce::Component*> { openCaption.get(), openButton.get(),
                                                                     recentCaption.get(), recentButton.get() })
        addAndMakeVisible (*component);

    panKnob->customPaint =
        [] (juce::Graphics& g, juce::Rectangle<float> area, const auto&, double proportion, bool, bool mouseOver, bool)
    { VyrDrawUtils::drawResourceImage (res::knobBlack, g, area, proportion, mouseOver); };
    panKnob->addListener (this);
    panKnob->valueBubble.setDisplay (true, true, this, hoverTimeoutMs);
    addChildComponent (*panKnob);

    indicator->setTime (-1.0);
    addChildComponent (*indicator);

    eqButton->setTooltip (juce::translate ("Backing track EQ"));
    eqButton->setToggleState (backingtrack::isPlayerEqEnabled (transport.get()), juce::dontSendNotification);

    for (auto* button :
         { gotoStartButton.get(), gotoEndButton.get(), restartButton.get(), loopButton.get(), eqButton.get() })
    {
        button->setWantsKeyboardFocus (false);
        button->addListener (this);
        addChildComponent (*button);
    }

    auto* const player = getPlayer();
    loopButton->setToggleState (player != nullptr && player->isLooping(), juce::dontSendNotification);

    for (auto rate : rates)
        rateBox->addItem (juce::String (rate) + "%", rate);

    rateBox->setTooltip (juce::translate ("Playback rate"));
    rateBox->setWantsKeyboardFocus (false);
    setRateSelection (backingtrack::getPlaybackRatePercent (transport.get()));
    rateBox->addListener (this);
    addChildComponent (*rateBox);

    nameLabel->setJustificationType (juce::Justification::centred);
    nameLabel->setMinimumHorizontalScale (0.75f);
    addChildComponent (*nameLabel);

    measuredTexts.add (openCaption->getText());
    measuredTexts.add (recentCaption->getText());

    const auto playing = transport != nullptr && transport->isBackingTrackPlaying();
    running = ! playing;
    setRunning (playing);

    if (player != nullptr && player->isAudioFileLoaded())
        rebuildTrackControls();
    else
        updateControls();

    updateTooltips();
}

VyrPlayerEditor::~VyrPlayerEditor()
{
    if (timeline != nullptr)
        timeline->removeListener (this);

    timeline.reset();
    eqButton.reset();
    nameLabel.reset();
    rateBox.reset();
    loopButton.reset();
    restartButton.reset();
    gotoEndButton.reset();
    gotoStartButton.reset();
    indicator.reset();
    panKnob.reset();

    if (levelMeter != nullptr)
        levelMeter->setLevelWatcher (nullptr);

    levelMeter.reset();
    levelWatcher.reset();
}

//==============================================================================
juce::String VyrPlayerEditor::getToolTitle()
{
    return VyrToolsManager::getPageTitle (VyrToolsManager::backingTrackPage);
}

juce::String VyrPlayerEditor::getShortcutKeysText()
{
    auto* const app = cmn::AppBase::peekInstance();
    return app != nullptr ? app->getCommandKeysText (commands::backingTrackPlayback) : juce::String();
}

void VyrPlayerEditor::updateTooltips()
{
    VyrToolsEditor::updateTooltips();
    auto* const app = cmn::AppBase::peekInstance();

    if (app == nullptr)
        return;

    const std::pair<juce::Button*, juce::CommandID> commandButtons[] = { { gotoStartButton.get(), commands::goToStart },
                                                                         { gotoEndButton.get(), commands::goToEnd },
                                                                         { restartButton.get(),
                                                                           commands::restartBackingTrack },
                                                                         { loopButton.get(), commands::audioLoop } };

    for (const auto& [button, command] : commandButtons)
    {
        const auto keys = app->getCommandKeysText (command);
        button->setTooltip (app->getCommandDescription (command) + (keys.isNotEmpty() ? " (" + keys + ")" : ""));
    }
}

void VyrPlayerEditor::startTool()
{
    if (timeline != nullptr)
        timeline->startPlayback();
}

void VyrPlayerEditor::stopTool()
{
    if (timeline != nullptr)
        if (auto* const player = getPlayer())
            player->stop();
}

void VyrPlayerEditor::gotoStart()
{
    if (timeline != nullptr)
        timeline->moveToStart();
}

void VyrPlayerEditor::gotoEnd()
{
    if (timeline != nullptr)
        timeline->moveToEnd();
}

void VyrPlayerEditor::updateControls()
{
    auto* const player = getPlayer();
    const auto hasTrack = player != nullptr && player->isAudioFileLoaded();
    startLabel->setEnabled (hasTrack);
    startButton->setEnabled (hasTrack);
    levelLabel->setEnabled (hasTrack);

    for (juce::Component* control : std::initializer_list<juce::Component*> {
             loopButton.get(), eqButton.get(), gotoStartButton.get(), gotoEndButton.get(), restartButton.get(),
             indicator.get(), rateBox.get(), nameLabel.get(), panKnob.get() })
        control->setVisible (hasTrack);
}

//==============================================================================
void VyrPlayerEditor::rebuildTrackControls()
{
    // An EQ open for the old track would go on editing that track's EQ.
    if (eqDialog != nullptr)
        eqDialog->dismissAsync();

    if (timeline != nullptr)
    {
        timeline->removeListener (this);
        timeline->setVisible (false);
        removeChildComponent (timeline.get());
        timeline.reset();
    }

    if (levelMeter != nullptr)
    {
        levelMeter->removeListener (this);
        levelMeter->setLevelWatcher (nullptr);
        removeChildComponent (levelMeter.get());
        levelMeter.reset();
    }

    nameLabel->setText ({}, juce::dontSendNotification);
    auto* const player = getPlayer();

    if (player != nullptr && player->isAudioFileLoaded())
    {
        timeline = std::make_shared<VyrPlaybackTimeline> (transport);
        loopButton->setToggleState (timeline->isLooping(), juce::dontSendNotification);
        timeline->addListener (this);
        addAndMakeVisible (*timeline);

        eqButton->setToggleState (backingtrack::isPlayerEqEnabled (transport.get()), juce::dontSendNotification);

        levelWatcher = player->getLevelWatcher();

        if (levelWatcher != nullptr && levelWatcher->getNumChannels() > 0)
        {
            levelMeter = std::make_unique<cmn::GainLevelMeter> (
                levelWatcher->getNumChannels(), cmn::currentLookAndFeel().windowBackgroundColour, meterTaper);
            levelMeter->setLevelWatcher (levelWatcher.get());
            levelMeter->setWantsKeyboardFocus (false);
            levelMeter->addListener (this);
            levelMeter->setGain ((float) backingtrack::getPlayerGainDb (transport.get()), juce::dontSendNotification);
            levelMeter->setSliderPopupDisplay (true, true, this, hoverTimeoutMs);
            addAndMakeVisible (*levelMeter);
        }

        panKnob->setPan (juce::jlimit (-100.0f, 100.0f, backingtrack::getPlayerPan (transport.get()) * 100.0f));
        setRateSelection (backingtrack::getPlaybackRatePercent (transport.get()));
        nameLabel->setText (player->getAudioFileName(), juce::dontSendNotification);
    }

    updateControls();
    resized();
}

void VyrPlayerEditor::setRateSelection (int percent)
{
    rateBox->setSelectedId (std::find (rates.begin(), rates.end(), percent) != rates.end() ? percent : 0,
                            juce::dontSendNotification);
}

void VyrPlayerEditor::backingTrackStateChanged()
{
    rebuildTrackControls();
}

//==============================================================================
void VyrPlayerEditor::layoutControls (juce::Rectangle<int> belowButtons, juce::Rectangle<int> belowLevel,
                                      juce::Rectangle<int> rest)
{
    auto side = belowButtons;
    side.removeFromTop (std::min (side.getHeight(), 2 * padY));

    const auto placeButton = [this, &side] (juce::Component& caption, juce::Component& button)
    {
        caption.setBounds (side.removeFromTop (std::min (side.getHeight(), labelHeight)));
        const auto row = side.removeFromTop (std::min (side.getHeight(), buttonSize));
        button.setBounds (row.getX() + (row.getWidth() - buttonSize) / 2, row.getY(), std::max (0, buttonSize),
                          row.getHeight());
    };

    placeButton (*openCaption, *openButton);
    placeButton (*recentCaption, *recentButton);

    const auto metrics = VyrToolsManager::getToolMetrics();
    const auto knobSize = wideButtonSize;
    auto level = belowLevel;
    const auto knobRow = level.removeFromBottom (std::min (level.getHeight(), knobSize));
    panKnob->setBounds (knobRow.withSizeKeepingCentre (std::min (knobRow.getWidth(), knobSize), knobRow.getHeight()));
    level.removeFromBottom (std::min (level.getHeight(), padY));

    if (levelMeter != nullptr)
    {
        const auto meterWidth = std::min (level.getWidth(), juce::roundToInt (1.2 * knobSize));
        levelMeter->setBounds (level.getX() + (level.getWidth() - meterWidth) / 3, level.getY(), meterWidth,
                               level.getHeight());
        levelMeter->setVisible (! level.isEmpty());
    }

    waveArea = rest.reduced (padX, padY);
    auto inner = waveArea.reduced (metrics.insetX, metrics.insetY);
    const auto rowHeight = std::max (0, std::min (metrics.rowHeight, inner.getHeight()) - 2);
    auto row = inner.removeFromTop (rowHeight);
    inner.removeFromTop (std::min (inner.getHeight(), metrics.insetY));

    const auto take = [&row] (int width) { return row.removeFromLeft (std::min (row.getWidth(), width)); };
    const auto gap = [&take, rowHeight] (float rows) { take (juce::roundToInt (rows * (float) rowHeight)); };

    indicator->setBounds (indicator->getDigitsArea (take (4 * rowHeight)).withY (row.getY()).withHeight (rowHeight));
    gap (1.0f);
    gotoStartButton->setBounds (take (rowHeight));
    gap (0.5f);
    gotoEndButton->setBounds (take (rowHeight));
    gap (1.0f);
    restartButton->setBounds (take (rowHeight));
    gap (1.0f);
    loopButton->setBounds (take (rowHeight));
    gap (1.0f);
    const auto rateWidth =
        (int) std::ceil (cmn::currentLookAndFeel().baseFont.getStringWidthFloat ("00000")) + rowHeight;
    rateBox->setBounds (take (rateWidth).withSizeKeepingCentre (rateWidth, std::max (0, rowHeight - 3)));
    gap (1.0f);
    eqButton->setBounds (take (rowHeight));
    gap (1.5f);
    nameLabel->setBounds (row.withTrimmedRight (std::min (row.getWidth(), rowHeight / 2)));

    timelineArea = inner;

    if (timeline != nullptr)
        timeline->setBounds (timelineArea);
}

void VyrPlayerEditor::paint (juce::Graphics& g)
{
    VyrToolsEditor::paint (g);

    if (waveArea.isEmpty())
        return;

    VyrDrawUtils::drawPanelBackground (g, waveArea.toFloat(), true);

    if (timeline == nullptr)
    {
        const auto& look = cmn::currentLookAndFeel();
        g.setColour (look.textColour.withAlpha ((juce::uint8) 0x4c));
        g.setFont (look.baseFont.withHeight ((float) waveArea.getHeight() / 8.0f));
        g.drawText (juce::translate ("No audio file selected"), waveArea, juce::Justification::centred, false);
    }
}

//==============================================================================
void VyrPlayerEditor::mouseDown (const juce::MouseEvent& e)
{
    if (timeline == nullptr && timelineArea.contains (e.getPosition()))
        post (this, [] (VyrPlayerEditor& panel) { panel.browse(); });
    else
        VyrToolsEditor::mouseDown (e);
}

void VyrPlayerEditor::browse()
{
    backingtrack::browseForAudioFile (transport.get());
}

void VyrPlayerEditor::buttonClicked (juce::Button* button)
{
    if (button == openButton.get())
        post (this, [] (VyrPlayerEditor& panel) { panel.browse(); });
    else if (button == recentButton.get())
        post (this,
              [] (VyrPlayerEditor& panel) {
                  RecentFileSelector::show (juce::translate ("Open recent audio file"), backingtrack::recentKind,
                                            &panel);
              });
    else if (button == eqButton.get())
    {
        eqButton->setToggleState (backingtrack::isPlayerEqEnabled (transport.get()), juce::dontSendNotification);
        post (this, [] (VyrPlayerEditor& panel) { panel.showAudioEqEditor(); });
    }
    else if (button == gotoStartButton.get())
        VyrPlaybackTimeline::gotoStart (this);
    else if (button == gotoEndButton.get())
        VyrPlaybackTimeline::gotoEnd (this);
    else if (button == restartButton.get())
        VyrPlaybackTimeline::restartFromBeginning (this);
    else if (button == loopButton.get())
        VyrPlaybackTimeline::toggleLooping (this);
    else
        VyrToolsEditor::buttonClicked (button);
}

void VyrPlayerEditor::recentFileSelected (const cmn::FileURL& address)
{
    post (this,
          [address] (VyrPlayerEditor& panel) { backingtrack::loadAudioFileAsync (panel.transport.get(), address); });
}

void VyrPlayerEditor::recentFolderSelected (const juce::File& folder)
{
    post (this,
          [folder] (VyrPlayerEditor& panel) { backingtrack::browseForAudioFile (panel.transport.get(), folder); });
}

void VyrPlayerEditor::comboBoxChanged (juce::ComboBox* box)
{
    if (box == rateBox.get() && timeline != nullptr && rateBox->getSelectedId() > 0)
        timeline->setRatePercent (rateBox->getSelectedId());
}

void VyrPlayerEditor::meterGainChanged (cmn::LevelWatcher::MeterCompBase*, float gainDb)
{
    if (timeline != nullptr)
        timeline->setGainDb (gainDb);
}

void VyrPlayerEditor::meterGainDragEnded (cmn::LevelWatcher::MeterCompBase*, float, float endDb)
{
    if (auto* const services = cmn::AppServices::peekInstance())
        services->getSettings().setValue (VyrPlaybackTimeline::levelKey, (double) endDb);
}

void VyrPlayerEditor::setLevelValue (double decibels)
{
    if (levelMeter == nullptr)
        return;

    levelMeter->setGain ((float) decibels, juce::dontSendNotification);
    meterGainChanged (levelMeter.get(), (float) decibels);
}

void VyrPlayerEditor::panSliderValueChanged (cmn::PanSlider*, float value)
{
    if (panKnob->isVisible() && timeline != nullptr)
        timeline->setPan (value / 100.0f);
}

void VyrPlayerEditor::timelineTimeChanged (double seconds)
{
    indicator->setTime (seconds);
}

} // namespace vyr
