#include "widgets/meters/MeterCompBase.h"

#include "widgets/ComponentUtils.h"

namespace cmn
{

namespace
{
constexpr int pollIntervalMs = 50;
// Whether the window is minimised is a round trip to the display server, so it is asked twice a second.
constexpr int pollsPerWindowCheck = 10;
constexpr double smallestVisibleChange = 0.005;
} // namespace

LevelWatcher::MeterCompBase::MeterCompBase (juce::Colour background, int numberOfBars) : numBars (numberOfBars)
{
    setBackgroundColour (background);
}

LevelWatcher::MeterCompBase::~MeterCompBase()
{
    if (watcher != nullptr)
        watcher->removeMeter (this);
}

void LevelWatcher::MeterCompBase::setLevelWatcher (LevelWatcher* newWatcher)
{
    if (newWatcher == watcher)
        return;

    if (watcher != nullptr)
        watcher->removeMeter (this);

    watcher = newWatcher;

    if (watcher != nullptr)
        watcher->addMeter (this);

    updatePolling (isVisible());
    repaint();
}

void LevelWatcher::MeterCompBase::watcherDeleted()
{
    watcher = nullptr;
    updatePolling (false);
    repaint();
}

void LevelWatcher::MeterCompBase::soundArrived()
{
    if (! std::exchange (restingAtFloor, false))
        return;

    startTimer (pollIntervalMs);
    timerCallback();
}

bool LevelWatcher::MeterCompBase::isAtFloor() const
{
    return std::ranges::all_of (levels, [] (const ChannelLevel& shown) { return shown.level == 0.0 && ! shown.clip; });
}

void LevelWatcher::MeterCompBase::updatePolling (bool shouldPoll)
{
    levels.assign (watcher != nullptr ? (size_t) watcher->getNumChannels() : 0, {});
    restingAtFloor = false;

    if (shouldPoll && watcher != nullptr)
    {
        pollsUntilWindowCheck = 0;
        startTimer (pollIntervalMs);
    }
    else
        stopTimer();
}

bool LevelWatcher::MeterCompBase::isStillShown()
{
    if (pollsUntilWindowCheck-- <= 0)
    {
        pollsUntilWindowCheck = pollsPerWindowCheck - 1;
        return isShowing();
    }

    for (const auto* component = static_cast<const juce::Component*> (this); component != nullptr;
         component = component->getParentComponent())
        if (! component->isVisible())
            return false;

    return getPeer() != nullptr;
}

void LevelWatcher::MeterCompBase::timerCallback()
{
    if (! isStillShown())
    {
        updatePolling (false);
        return;
    }

    auto changed = false;

    for (size_t channel = 0; channel < levels.size(); ++channel)
    {
        ChannelLevel now;
        now.level = watcher->getLevel ((int) channel, now.clip);

        // The last step down to silence may be a small one, and must not leave a sliver lit.
        const auto step = std::abs (now.level - levels[channel].level);

        if (step > (now.level == 0.0 ? 0.0 : smallestVisibleChange) || now.clip != levels[channel].clip)
        {
            levels[channel] = now;
            changed = true;
        }
    }

    if (changed)
        levelsChanged();

    // The watcher stores its levels before it announces a rise, so none can rise unannounced after this read.
    if (isAtFloor() && watcher->announcesSound())
    {
        stopTimer();
        restingAtFloor = true;
    }
}

void LevelWatcher::MeterCompBase::paint (juce::Graphics& g)
{
    // A component is not told when a parent shows it again, but it is painted.
    if (! isTimerRunning() && ! restingAtFloor)
        updatePolling (true);

    g.fillAll (backgroundColour);
    paintMeter (g);
}

void LevelWatcher::MeterCompBase::setBackgroundColour (juce::Colour colour)
{
    backgroundColour = colour;
    setOpaque (colour.isOpaque());
    repaint();
}

void LevelWatcher::MeterCompBase::mouseDown (const juce::MouseEvent& event)
{
    postTo (*this, [event] (MeterCompBase& meter)
            { callListeners (meter, meter.listeners, &Listener::meterClicked, &meter, event); });
}

//==============================================================================
GainSlider& LevelWatcher::MeterCompBase::addSlider (std::unique_ptr<GainSlider> newSlider)
{
    auto& slider = *sliders.add (std::move (newSlider));
    slider.setWantsKeyboardFocus (false);
    slider.addListener (this);
    addChildComponent (slider);
    return slider;
}

void LevelWatcher::MeterCompBase::addListener (Listener* listener)
{
    listeners.add (listener);
    setShowSlider (true);
}

void LevelWatcher::MeterCompBase::setShowSlider (bool shouldShow)
{
    if (std::exchange (showSlider, shouldShow) == shouldShow)
        return;

    resized();
    repaint();
}

void LevelWatcher::MeterCompBase::setSliderPopupDisplay (bool onDrag, bool onHover, juce::Component* parent,
                                                         int hoverTimeoutMs)
{
    for (auto* slider : sliders)
        slider->valueBubble.setDisplay (onDrag, onHover, parent, hoverTimeoutMs);
}

void LevelWatcher::MeterCompBase::setGain (float gainDb, juce::NotificationType notification)
{
    if (FaderTaper::toTenths (gainDb) == FaderTaper::toTenths (getGain()))
        return;

    for (auto* slider : sliders)
        slider->setGainDb (gainDb);

    if (notification != juce::dontSendNotification)
        postTo (*this, [gain = (float) getGain()] (MeterCompBase& meter)
                { callListeners (meter, meter.listeners, &Listener::meterGainChanged, &meter, gain); });
}

void LevelWatcher::MeterCompBase::gainSliderValueChanged (GainSlider* moved, float gainDb)
{
    for (auto* slider : sliders)
        if (slider != moved)
            slider->setGainDb (gainDb);

    callListeners (*this, listeners, &Listener::meterGainChanged, this, gainDb);
}

void LevelWatcher::MeterCompBase::gainSliderDragStarted (GainSlider*, float startDb)
{
    callListeners (*this, listeners, &Listener::meterGainDragStarted, this, startDb);
}

void LevelWatcher::MeterCompBase::gainSliderDragEnded (GainSlider*, float startDb, float endDb)
{
    callListeners (*this, listeners, &Listener::meterGainDragEnded, this, startDb, endDb);
}

} // namespace cmn
