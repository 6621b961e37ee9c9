#include "tools/looper/VyrLooper.h"

#include "base/AppServices.h"
#include "models/cabsdrives/VyrNoiseReduction.h"
#include "tools/looper/LooperSettings.h"
#include "tools/transport/VyrTransport.h"

namespace vyr
{

namespace
{
constexpr int beatWaitMilliseconds = 1000;

bool isWaiting (int state)
{
    return state == VyrLooper::WaitingToRecord || state == VyrLooper::WaitingToOverdub;
}

bool isTaking (int state)
{
    return state == VyrLooper::Recording || state == VyrLooper::Overdubbing;
}
} // namespace

VyrLooper::VyrLooper (VyrTransport& owner) : VyrBasePlayer (&owner), transport (owner)
{
    loadSettings();
    inputMeter = std::make_shared<cmn::LevelWatcher> ("Rec. Level", VyrLooperLayer::numChannels);
    updateInputGains (false);
    transport.getMixer().addCallback (this);
}

VyrLooper::~VyrLooper()
{
    closing = true;
    stopTimer();

    if (state != Stopped)
    {
        setState (Stopped);
        notifyPlayerStopped();
    }

    transport.getMixer().removeCallback (this);

    // A take that has only just ended is written now, so that the settings name its file.
    finishPendingWrites();

    if (nextTakeFile.existsAsFile())
        nextTakeFile.deleteFile();

    saveSettings();
    settings.reset();
}

//==============================================================================
int VyrLooper::getNextState (int from) const
{
    switch (from < 0 ? state.load() : from)
    {
        case Stopped:
            if (! getLayers().empty())
                return Playing;
            return startOnSignal ? WaitingToRecord : Recording;
        case WaitingToRecord:
            return Recording;
        case Playing:
            return startOnSignal ? WaitingToOverdub : Overdubbing;
        case WaitingToOverdub:
            return Overdubbing;
        default:
            return Playing;
    }
}

juce::String VyrLooper::getStateText (int value)
{
    switch (value)
    {
        case Stopped:
            return "Stopped";
        case WaitingToRecord:
        case WaitingToOverdub:
            return "Waiting signal...";
        case Playing:
            return "Playing...";
        case Recording:
            return "Recording...";
        case Overdubbing:
            return "Overdubbing...";
        default:
            return "Undefined";
    }
}

void VyrLooper::start()
{
    const auto before = state.load();
    const auto after = setState (getNextState());

    if (after == before)
        return;

    // A take that failed as it ended leaves the looper stopped.
    if (after == Stopped)
        notifyPlayerStopped();
    else
        notifyPlayerStarted();

    notifyStateChanged();
}

void VyrLooper::stop()
{
    if (state == Stopped)
        return;

    if (setState (Stopped) == Stopped)
    {
        notifyPlayerStopped();
        notifyStateChanged();
    }
}

int VyrLooper::setState (int target)
{
    const juce::ScopedValueSetter<bool> changing (changingState, true);
    errorWhileChanging = false;
    applyState (target);

    if (std::exchange (errorWhileChanging, false) && state != Stopped)
        applyState (Stopped);

    armed = isWaiting (state) && recordingLayer != nullptr;

    if (state != Stopped)
        keepTimerRunning();

    return state;
}

void VyrLooper::keepTimerRunning()
{
    // The destructor stops the timer once; what it ends on its way out must not start it again.
    if (! closing && ! isTimerRunning())
        startTimer (timerMilliseconds);
}

void VyrLooper::applyState (int target)
{
    const auto current = state.load();

    switch (target)
    {
        case Stopped:
        case Playing:
            if (isTaking (current) || recordingLayer != nullptr)
                finishRecordingLayer (isTaking (current));

            if (target == Stopped)
                stopPlayback();
            else
                startPlayback();

            state = target;
            notifyPositionChanged (lastNotifiedSecond, true);
            break;

        case Recording:
        case Overdubbing:
            runTake (current);
            state = target;
            break;

        case WaitingToRecord:
        case WaitingToOverdub:
            state = target;
            startRecordingLayer();
            break;

        default:
            break;
    }
}

void VyrLooper::stopPlayback()
{
    // Under the lock: a callback inside the render would write its own position back afterwards.
    const juce::ScopedLock sl (callbackLock);
    fadeOut (layers);
    playingFlag = false;
    playPosition = 0;
    positionSecond = 0;
    lastNotifiedSecond = 0;
}

void VyrLooper::runTake (int current)
{
    if (getLayers().empty())
        playingFlag = false;
    else
        startPlayback();

    // A take that waited for the signal starts now; any other is a new one.
    if (isWaiting (current) && recordingLayer != nullptr)
    {
        const juce::ScopedLock sl (callbackLock);
        takeRunning = true;
    }
    else
    {
        startRecordingLayer();
    }
}

void VyrLooper::startPlayback()
{
    if (playingFlag)
        return;

    // The audio thread renders no layer until the flag is set, so the files can go back to their start now.
    for (const auto& layer : getLayers())
        layer->rewind();

    // In time with the rhythm: its next note. No lock is held while waiting.
    if (transport.isRhythmPlaying())
        transport.getBeatSignal().waitForNextBeat (beatWaitMilliseconds);

    // The end of a stop that has not been heard yet would sound over the loop's start.
    const juce::ScopedLock sl (callbackLock);
    fadeOutStart = fadeOutEnd = 0;
    playingFlag = true;
}

void VyrLooper::startRecordingLayer()
{
    if (recordingLayer != nullptr)
        finishRecordingLayer (takeRunning);

    if (! (sampleRate > 0.0))
        return;

    // A take that starts before the posted preparation has run still gets its file.
    prepareNextTakeFile();

    auto layer = std::make_shared<VyrLooperLayer> (*this, juce::File());
    layer->prepare (blockSize, sampleRate, 0);
    layer->beginTake (nextTakeFile, loopLength);

    {
        const juce::ScopedLock sl (callbackLock);
        recordingLayer = std::move (layer);
        takeRunning = ! isWaiting (state);
        capturedSamples = 0;
        recordedSamples = 0;
    }

    currentTakeFile = std::exchange (nextTakeFile, juce::File());
    poster.post ([this] { prepareNextTakeFile(); });
}

void VyrLooper::finishRecordingLayer (bool keep)
{
    std::shared_ptr<VyrLooperLayer> layer;
    bool wasRunning = false;

    {
        const juce::ScopedLock sl (callbackLock);
        layer = std::exchange (recordingLayer, nullptr);
        wasRunning = std::exchange (takeRunning, false);
        capturedSamples = 0;
        recordedSamples = 0;
    }

    inputMeter->resetLevels();

    if (layer == nullptr)
        return;

    // An unused take file goes to the next take.
    const auto takeFile = std::exchange (currentTakeFile, juce::File());

    // A take that ran but caught nothing is still a layer: a first one makes a silent loop of one beat.
    if (! keep || ! wasRunning || ! (sampleRate > 0.0))
    {
        if (nextTakeFile == juce::File())
            nextTakeFile = takeFile;
        return;
    }

    if (loopLength == 0)
    {
        const auto length = transport.roundUpToBeat (layer->getRecordedLength(), sampleRate);

        {
            const juce::ScopedLock sl (callbackLock);
            loopLength = length;
            loopSeconds = (double) length / sampleRate;
            playPosition = 0;
            positionSecond = 0;
            lastNotifiedSecond = 0;
        }

        notifyPositionChanged (0, true);
    }

    if (const auto dropped = layer->getDroppedFrames(); dropped > 0)
        reportError (
            TRANS ("The take lost _SECS_ seconds.").replace ("_SECS_", juce::String (dropped / sampleRate, 1)));

    layer->finishTake (loopLength);
    commitRecordedLayer (std::move (layer));
}

void VyrLooper::commitRecordedLayer (std::shared_ptr<VyrLooperLayer> layer)
{
    std::vector<juce::uint32> taken;

    for (const auto& existing : getLayers())
        taken.push_back (existing->getColour());

    layer->setName (juce::String (++layerCounter));
    layer->setColour (LooperSettings::pickColour (taken));

    // The list grows outside the lock; the lock only sees the swap, and the old list ends after it.
    auto grown = getLayers();
    grown.push_back (layer);

    {
        const juce::ScopedLock sl (callbackLock);
        layers.swap (grown);
    }

    grown.clear();
    applySoloMute();
    scheduleWrite (layer);
    sendChangeMessage();
    saveSettings();
}

void VyrLooper::resetPosition()
{
    const juce::ScopedLock sl (callbackLock);
    playPosition = 0;
    loopLength = 0;
    loopSeconds = 0.0;
    layerCounter = 0;
    positionSecond = 0;
}

//==============================================================================
std::vector<std::shared_ptr<VyrLooperLayer>> VyrLooper::getLayers() const
{
    // The room is made outside the lock that the audio thread takes; the lock only sees the copy.
    std::vector<std::shared_ptr<VyrLooperLayer>> copy;

    for (size_t wanted = 0;; copy.reserve (wanted))
    {
        const juce::ScopedLock sl (callbackLock);

        if (copy.capacity() >= layers.size())
        {
            copy.assign (layers.begin(), layers.end());
            return copy;
        }

        wanted = layers.size();
    }
}

void VyrLooper::deleteLayer (const std::shared_ptr<VyrLooperLayer>& layer)
{
    if (layer == nullptr)
        return;

    cancelWrite (*layer);
    bool noneLeft = false;

    {
        const juce::ScopedLock sl (callbackLock);
        const auto found = std::find (layers.begin(), layers.end(), layer);

        if (found == layers.end())
            return;

        layers.erase (found);
        noneLeft = layers.empty();
        fadeOut (std::span (&layer, 1));
    }

    for (const auto& file : { layer->getFile(), layer->getTargetFile() })
        if (file.existsAsFile())
            file.deleteFile();

    layersRemoved (noneLeft);
}

void VyrLooper::layersRemoved (bool noneLeft)
{
    if (noneLeft)
    {
        // A take over a loop that is gone has nothing to be laid over.
        finishRecordingLayer (false);
        stop();
        resetPosition();
    }
    else
    {
        applySoloMute();
    }

    sendChangeMessage();
    saveSettings();
}

void VyrLooper::deleteAllLayers()
{
    finishRecordingLayer (false);
    stop();

    for (const auto& layer : getLayers())
    {
        cancelWrite (*layer);

        for (const auto& file : { layer->getFile(), layer->getTargetFile() })
            if (file.existsAsFile())
                file.deleteFile();
    }

    // The layers end here, not under the lock that the audio thread waits for: a reader joins its thread.
    std::vector<std::shared_ptr<VyrLooperLayer>> removed;

    {
        const juce::ScopedLock sl (callbackLock);
        removed.swap (layers);
    }

    removed.clear();
    resetPosition();
    lastNotifiedSecond = -1;
    sendChangeMessage();
    saveSettings();
}

//==============================================================================
void VyrLooper::setInputLevel (double dB)
{
    inputLevel = juce::jlimit (-100.0, 12.0, dB);
    updateInputGains (isPlaying());
}

void VyrLooper::setInputPan (double pan)
{
    inputPan = juce::jlimit (-1.0, 1.0, pan);
    updateInputGains (isPlaying());
}

void VyrLooper::updateInputGains (bool smooth)
{
    const auto gain = std::pow (10.0f, 0.05f * (float) inputLevel);
    targetLeftInput = gain * (float) (inputPan > 0.0 ? juce::jmax (0.0, 1.0 - inputPan) : 1.0);
    targetRightInput = gain * (float) (inputPan < 0.0 ? juce::jmax (0.0, 1.0 - std::abs (inputPan)) : 1.0);

    if (! smooth)
        jumpInputGains = true;
}

void VyrLooper::setOutputOff (bool off)
{
    outputOff = off;
    updateInputGains (isPlaying());
}

void VyrLooper::applySoloMute()
{
    const auto current = getLayers();
    const bool anySolo = std::any_of (current.begin(), current.end(), [] (auto& layer) { return layer->isSoloed(); });

    for (const auto& layer : current)
    {
        layer->setAudible ((! anySolo || layer->isSoloed()) && ! layer->isMuted());
        layer->updateGains (isPlaying());
    }
}

void VyrLooper::reportError (const juce::String& text)
{
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        if (changingState)
            errorWhileChanging = true;
        else
            stop();
    }
    else
        poster.post ([this] { stop(); });

    showError (text);
}

void VyrLooper::showError (const juce::String& text)
{
    // The tool's name stays as it is in every language; the text after it is translated.
    cmn::AppServices::showErrorMessageAsync ("Looper error: " + text);
}

//==============================================================================
void VyrLooper::timerCallback()
{
    if (triggered.exchange (false) && isWaiting (state))
        start();

    if (const auto second = positionSecond.load(); isPlaying() && second != lastNotifiedSecond)
        notifyPositionChanged (lastNotifiedSecond = second, true);

    if (recordingLayer != nullptr)
        recordingLayer->reserveAhead (secondsAhead);

    queueDueWrites (false);

    for (const auto& layer : getLayers())
        layer->collectGarbage();

    // Stopped, with nothing to write, the looper has nothing to look at until it is started again.
    if (state == Stopped && writes.empty() && recordingLayer == nullptr)
        stopTimer();
}

} // namespace vyr
