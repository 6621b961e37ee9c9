#include "tools/trackview/VyrPlaybackTimeline.h"

#include "base/AppServices.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace vyr
{

namespace
{
constexpr int eqBands = 10;
constexpr double maxGainDb = 12.0, minGainDb = -100.0;
constexpr const char* zoomKey = "vyr.btrack.zoom";

juce::PropertiesFile* findAppSettings()
{
    auto* const services = cmn::AppServices::peekInstance();
    return services != nullptr ? &services->getSettings() : nullptr;
}

double baseFontHeight()
{
    return cmn::currentLookAndFeel().baseFont.getHeight();
}
} // namespace

juce::File VyrPlaybackTimeline::getTrackSettingsFile (const juce::String& fingerprint)
{
    return cmn::AppServices::getSettingsFile (fingerprint, "cfg");
}

VyrPlaybackTimeline::VyrPlaybackTimeline (std::shared_ptr<VyrTransport> owner) : transport (std::move (owner))
{
    auto* const player = getPlayer();
    length = player != nullptr ? std::max (0.0, player->getLengthSeconds()) : 0.0;

    view = std::make_unique<VyrTimelineComp> (*this);

    if (player != nullptr && player->isAudioFileLoaded())
    {
        audioFile = player->getAudioFile();
        trackName = player->getAudioFileName();
        trackKey = player->getAudioFileHash();

        if (auto* const services = cmn::AppServices::peekInstance())
        {
            waveform = std::make_shared<VyrAudioWaveform> (services->getFormatManager());
            waveform->setSource (audioFile->getData().getData(), (juce::int64) audioFile->getData().getSize());
            painter = std::make_unique<VyrAudioWaveformPainter> (waveform, *this);
        }
    }

    view->scrollBar.setRangeLimits (0.0, length);
    view->scrollBar.setAutoHide (false);
    setViewRange (0.0, length);
    minimumLoopLength = std::min (0.5, length);

    auto* const settings = findAppSettings();
    zoom = juce::jlimit (minZoom, maxZoom,
                         settings != nullptr ? settings->getIntValue (zoomKey, defaultZoom) : defaultZoom);

    looping = ! (player != nullptr && player->isLooping());
    setLooping (! looping);
    position = previousPosition = player != nullptr ? player->getPositionSeconds() : 0.0;

    addAndMakeVisible (*view);
    resetLoopRegion();
    setCatchPlayhead (true);

    removePlayerEq();
    gainDb = (float) juce::jlimit (minGainDb, maxGainDb,
                                   settings != nullptr ? settings->getDoubleValue (levelKey, 0.0) : 0.0);
    readTrackSettings();

    backingtrack::setPlayerGainDb (transport.get(), gainDb);
    backingtrack::setPlayerPan (transport.get(), pan);
    backingtrack::setPlaybackRatePercent (transport.get(), ratePercent);

    lookAndFeelChanged();

    view->scrollBar.addListener (this);
    view->zoomSlider.addListener (this);
    view->catchButton.addListener (this);

    if (transport != nullptr)
        transport->addListener (this);

    if (isPlayerPlaying())
        backingTrackStarted();
}

VyrPlaybackTimeline::~VyrPlaybackTimeline()
{
    if (transport != nullptr)
        transport->removeListener (this);

    writeTrackSettings();
    painter.reset();
    waveform.reset();
    view.reset();
    cancelPendingUpdate();
    stopTimer();
}

//==============================================================================
void VyrPlaybackTimeline::readTrackSettings()
{
    if (trackKey.isEmpty())
        return;

    const auto file = getTrackSettingsFile (trackKey);

    if (! file.existsAsFile())
        return;

    juce::PropertiesFile stored (file, {});

    if (! stored.isValidFile())
        return;

    const auto clampTime = [this] (double t) { return juce::jlimit (0.0, length, t); };

    position = previousPosition = clampTime (stored.getDoubleValue ("pos", 0.0));
    seekPlayer (position);
    setLooping (stored.getBoolValue ("is.looping", false));
    loopStart = clampTime (stored.getDoubleValue ("loop.start", 0.0));
    loopEnd = clampTime (stored.getDoubleValue ("loop.end", 0.0));
    loopStart = std::min (loopStart, loopEnd);
    zoom = juce::jlimit (minZoom, maxZoom, stored.getIntValue ("time.zoom", defaultZoom));
    setCatchPlayhead (stored.getBoolValue ("catch.playhead", true));
    viewStart = clampTime (stored.getDoubleValue ("view.start", 0.0));
    viewEnd = std::max (viewEnd, viewStart);
    gainDb = (float) juce::jlimit (minGainDb, maxGainDb, stored.getDoubleValue ("gain.db", 0.0));
    pan = (float) juce::jlimit (-1.0, 1.0, stored.getDoubleValue ("pan", 0.0));
    ratePercent = 100;

    auto* const player = getPlayer();
    const auto eqState = stored.getXmlValue ("eq");

    if (player != nullptr && eqState != nullptr && eqState->hasTagName ("params"))
    {
        auto eq = std::make_shared<cmn::MultiBandEQ> (eqBands);
        eq->loadState (*eqState);

        if (player->isPrepared())
            eq->setSampleRate (player->getSampleRate());

        player->setEq (std::move (eq));
    }
}

void VyrPlaybackTimeline::writeTrackSettings()
{
    if (trackKey.isEmpty())
        return;

    const auto file = getTrackSettingsFile (trackKey);
    file.getParentDirectory().createDirectory();
    juce::PropertiesFile stored (file, {});
    stored.setValue ("name", trackName);
    stored.setValue ("len", length);
    stored.setValue ("pos", position);
    stored.setValue ("view.start", viewStart);
    stored.setValue ("is.looping", looping);
    stored.setValue ("loop.start", loopStart);
    stored.setValue ("loop.end", loopEnd);
    stored.setValue ("time.zoom", zoom);
    stored.setValue ("catch.playhead", catchPlayhead);
    stored.setValue ("gain.db", (double) gainDb);
    stored.setValue ("pan", (double) pan);
    stored.setValue ("rate", ratePercent);

    auto* const player = getPlayer();
    const auto eq = player != nullptr ? player->getEq (false) : nullptr;

    if (eq != nullptr)
    {
        juce::XmlElement params ("params");
        eq->saveState (params);
        stored.setValue ("eq", &params);
    }
    else if (player != nullptr) // a player that has gone first says nothing of the EQ
    {
        stored.removeValue ("eq");
    }

    stored.saveIfNeeded();
}

void VyrPlaybackTimeline::removePlayerEq()
{
    if (auto* const player = getPlayer())
        player->setEq (nullptr);
}

//==============================================================================
void VyrPlaybackTimeline::seekPlayer (double seconds)
{
    auto* const player = getPlayer();

    if (player != nullptr && player->getSampleRate() > 0.0)
        player->setPositionSeconds (seconds);
}

bool VyrPlaybackTimeline::isPlayerPlaying() const
{
    return transport != nullptr && transport->isBackingTrackPlaying();
}

juce::ScrollBar& VyrPlaybackTimeline::getScrollBar() noexcept
{
    return view->scrollBar;
}

juce::Slider& VyrPlaybackTimeline::getZoomSlider() noexcept
{
    return view->zoomSlider;
}

juce::Button& VyrPlaybackTimeline::getCatchButton() noexcept
{
    return view->catchButton;
}

void VyrPlaybackTimeline::setPosition (double t)
{
    t = juce::jlimit (0.0, length, t);
    const auto width = viewEnd - viewStart;
    auto start = viewStart;

    if (! (viewStart <= t && t < viewEnd))
    {
        const auto half = (double) (edgeZone / 2) / pixelsPerSecond;
        start = t < position ? t - half : t + half - width;
    }

    position = previousPosition = t;
    seekPlayer (t);
    setViewRange (start, start + width);
}

void VyrPlaybackTimeline::setViewRange (double s, double e)
{
    if (s < 0.0)
    {
        e = std::max (e - s, 0.0);
        s = 0.0;
    }
    else if (e > length)
    {
        const auto width = e - s;
        s = length - width;
        e = s + width;
    }

    viewStart = juce::jlimit (0.0, length, s);
    viewEnd = std::max (juce::jlimit (0.0, length, e), viewStart);

    view->scrollBar.setCurrentRange (viewStart, viewEnd - viewStart, juce::dontSendNotification);
    view->scrollBar.setVisible (juce::roundToInt (100.0 * viewStart) != 0
                                || juce::roundToInt (100.0 * viewEnd) != juce::roundToInt (100.0 * length));
    repaint();
}

void VyrPlaybackTimeline::setPixelsPerSecond (double p)
{
    const auto width = view->getWidth();

    if (width > 0 && length > 0.0)
        p = std::max (p, width / length);

    if (p != pixelsPerSecond)
    {
        pixelsPerSecond = p;
        labelWidth = (int) std::ceil (cmn::currentLookAndFeel().baseFont.getStringWidthFloat ("000:000"));

        if (painter != nullptr)
            painter->setPixelsPerSecond (p);
    }
}

void VyrPlaybackTimeline::fitViewToWidth()
{
    const auto width = view->getWidth();

    if (width <= 0)
        return;

    if (length > 0.0 && pixelsPerSecond < width / length)
        setPixelsPerSecond (width / length);

    setViewRange (viewStart, viewStart + width / pixelsPerSecond);
}

void VyrPlaybackTimeline::setZoom (int z, bool force)
{
    if (z == zoom && ! force)
        return;

    std::optional<double> anchor;

    if (viewStart <= position && position <= viewEnd)
        anchor = position;
    else if (looping && viewStart <= loopStart && loopStart <= viewEnd)
        anchor = loopStart;
    else if (looping && viewStart <= loopEnd && loopEnd <= viewEnd)
        anchor = loopEnd;

    const auto offset = anchor ? (*anchor - viewStart) * pixelsPerSecond : 0.0;

    view->zoomSlider.setValue (z, juce::dontSendNotification);
    zoom = z;
    setPixelsPerSecond (baseFontHeight() * 32.0 * z / 100.0);
    fitViewToWidth();

    if (anchor)
    {
        const auto start = *anchor - offset / pixelsPerSecond;
        setViewRange (start, start + (viewEnd - viewStart));
    }

    repaint();
}

//==============================================================================
void VyrPlaybackTimeline::takeSelectionAsLoop()
{
    loopStart = std::max (selectionStart, 0.0);
    loopEnd = std::max (std::min (selectionEnd, length), loopStart);
}

void VyrPlaybackTimeline::setLooping (bool on)
{
    if (on != looping)
    {
        looping = on;

        if (auto* const player = getPlayer())
            player->setLooping (on);
    }

    if (looping && selectionStart != selectionEnd)
        takeSelectionAsLoop();

    repaint();
}

void VyrPlaybackTimeline::setLoopStart (double x)
{
    placeLoopEdge (x, loopEnd);
}

void VyrPlaybackTimeline::setLoopEnd (double x)
{
    placeLoopEdge (x, loopStart);
}

void VyrPlaybackTimeline::placeLoopEdge (double x, double other)
{
    // The moved edge stays; the other one yields to keep the minimum length, unless that crosses 0 or the end. Moving
    // one edge past the other turns the region round.
    const auto m = minimumLoopLength;
    auto lo = std::min (x, other), hi = std::max (x, other);

    if (x <= other && other - x < m)
    {
        hi = x + m;

        if (hi > length)
        {
            hi = length;
            lo = length - m;
        }
    }

    if (x > other && x - other < m)
    {
        lo = x - m;

        if (lo < 0.0)
        {
            lo = 0.0;
            hi = m;
        }
    }

    hi = std::min (std::max (hi, lo), length);
    lo = std::max (lo, 0.0);
    loopStart = lo;
    loopEnd = std::max (hi, lo);
    repaint();
}

void VyrPlaybackTimeline::setLoopRange (double s, double e)
{
    loopStart = std::max (s, 0.0);
    loopEnd = std::max (std::min (e, length), loopStart);
    repaint();
}

void VyrPlaybackTimeline::resetLoopRegion()
{
    loopStart = 0.0;
    loopEnd = std::max (length, 0.0);
    repaint();
}

void VyrPlaybackTimeline::moveToStart()
{
    setPosition (looping && loopStart != loopEnd ? loopStart : 0.0);
    repaint();
}

void VyrPlaybackTimeline::moveToEnd()
{
    auto target = looping && loopStart != loopEnd ? loopEnd : length;

    if (isPlayerPlaying())
        target -= minimumLoopLength * 0.5;

    setPosition (target);
    repaint();
}

void VyrPlaybackTimeline::startPlayback()
{
    if (selectionStart != selectionEnd)
    {
        takeSelectionAsLoop();
        repaint();
        selectionStart = selectionEnd = 0.0;
    }

    auto* const player = getPlayer();

    if (player == nullptr)
        return;

    player->setLooping (looping);

    if (! looping && juce::roundToInt (100.0 * position) == juce::roundToInt (100.0 * length))
        seekPlayer (0.0);

    if (player->isAudioFileLoaded())
        player->start();
}

void VyrPlaybackTimeline::setCatchPlayhead (bool on)
{
    catchPlayhead = on;
    view->catchButton.setToggleState (on, juce::dontSendNotification);
    repaint();
}

double VyrPlaybackTimeline::setGainDb (float x)
{
    backingtrack::setPlayerGainDb (transport.get(), x);
    gainDb = (float) backingtrack::getPlayerGainDb (transport.get());
    return gainDb;
}

void VyrPlaybackTimeline::setPan (float x)
{
    backingtrack::setPlayerPan (transport.get(), x);
    pan = backingtrack::getPlayerPan (transport.get());
}

void VyrPlaybackTimeline::setRatePercent (int r)
{
    backingtrack::setPlaybackRatePercent (transport.get(), r);
    ratePercent = r;
}

//==============================================================================
void VyrPlaybackTimeline::timerCallback()
{
    auto* const player = getPlayer();

    if (player == nullptr)
        return;

    position = player->getPositionSeconds();

    if (looping)
    {
        if (loopStart != loopEnd)
        {
            if (position < loopStart || position >= loopEnd)
                setPosition (loopStart);
        }
        else if (position >= length)
        {
            setPosition (0.0);
        }
    }

    if (catchPlayhead && ! draggingPlayhead && ! draggingLoopStart && ! draggingLoopEnd)
    {
        const auto width = viewEnd - viewStart;

        if (position < viewStart || position >= viewEnd)
            setViewRange (position, position + width);
        else if (position - viewStart >= (double) (view->getWidth() / 6) / pixelsPerSecond
                 && position > previousPosition)
            setViewRange (viewStart + position - previousPosition, viewEnd + position - previousPosition);
    }

    previousPosition = position;
    view->repaint();
}

void VyrPlaybackTimeline::backingTrackStarted()
{
    previousPosition = position;
    startTimer (timerMilliseconds);
}

void VyrPlaybackTimeline::backingTrackStopped()
{
    stopTimer();
    position = backingtrack::getPlayerPositionSeconds (transport.get());

    if (position >= length)
        moveToStart();

    repaint();
}

void VyrPlaybackTimeline::scrollBarMoved (juce::ScrollBar*, double newRangeStart)
{
    if (catchPlayhead && isPlayerPlaying())
    {
        // The play head has the view: the thumb goes back to it.
        view->scrollBar.setCurrentRange (viewStart, viewEnd - viewStart, juce::dontSendNotification);
        return;
    }

    setViewRange (newRangeStart, newRangeStart + (viewEnd - viewStart));
}

void VyrPlaybackTimeline::sliderValueChanged (juce::Slider* slider)
{
    setZoom (juce::roundToInt (slider->getValue()), false);
}

void VyrPlaybackTimeline::sliderDragEnded (juce::Slider* slider)
{
    setZoom (juce::roundToInt (slider->getValue()), false);

    if (auto* const settings = findAppSettings())
    {
        settings->setValue (zoomKey, zoom);
        settings->saveIfNeeded();
    }
}

void VyrPlaybackTimeline::buttonClicked (juce::Button*)
{
    setCatchPlayhead (! catchPlayhead);
}

//==============================================================================
void VyrPlaybackTimeline::lookAndFeelChanged()
{
    const auto& look = cmn::currentLookAndFeel();
    topStripHeight = (float) look.textHeight;
    rulerHeight = 1.2f * topStripHeight;
    waveColour = juce::Colour (0xff40a0a0);
    waveBackgroundColour = look.listBackgroundColour;
    stripColour = waveBackgroundColour.interpolatedWith (look.textColour, 0.03f);
    playheadColour = juce::Colour (0xffd40000);
    draggedPlayheadColour = juce::Colour (0x80ff0000);
    loopColour = juce::Colour (0xffb99232);
    draggedLoopColour = juce::Colour (0x80b99232);
    setZoom (zoom, true);
}

void VyrPlaybackTimeline::resized()
{
    view->setBounds (getLocalBounds());
}

} // namespace vyr
