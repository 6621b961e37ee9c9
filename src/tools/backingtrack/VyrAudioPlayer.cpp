#include "tools/backingtrack/VyrAudioPlayer.h"

#include "base/AppServices.h"
#include "tools/transport/VyrTransport.h"

namespace vyr
{

namespace
{
constexpr int endPollMilliseconds = 20, minimumReadAhead = 32768, stopWaitMilliseconds = 2, stopWaitSteps = 500;
constexpr double highestRate = 3.0;
constexpr const char* recentKind = "vyr.audio";
} // namespace

VyrAudioPlayer::VyrAudioPlayer (VyrTransport& owner, AudioTap* recorderTap)
    : VyrBasePlayer (&owner),
      transport (owner),
      recorder (recorderTap),
      levelWatcher (std::make_shared<cmn::LevelWatcher> (juce::translate ("Level"), 2))
{
    sourcePlayer.setSource (this);
    transport.getMixer().addCallback (&sourcePlayer);
    updateGains (false);
    readAheadThread.startThread();
}

VyrAudioPlayer::~VyrAudioPlayer()
{
    loader.reset();
    stop();
    transport.getMixer().removeCallback (&sourcePlayer);
    sourcePlayer.setSource (nullptr);
    closeSource();
    fileChooser.reset();
    eq.reset();
    readAheadThread.stopThread (-1);
}

//==============================================================================
void VyrAudioPlayer::start()
{
    if (playing || master == nullptr)
        return;

    // Built and primed from where the play head stands, before the audio thread may read it.
    if (const auto position = getNextReadPosition(); ! rebuildStretcher (position))
        setNextReadPosition (position);

    {
        const juce::ScopedLock sl (lock);
        stopped = false;
        endReached = false;
        playing = true;
    }

    startTimer (endPollMilliseconds);
    if (! restarting)
        notifyPlayerStarted();
}

void VyrAudioPlayer::timerCallback()
{
    if (! playing && endReached)
    {
        stopTimer();
        takeStretcher().reset();
        notifyPlayerStopped();
    }
    else if (playing && stretcherWanted())
    {
        // The device changed under playback and took the stretcher with it: resume from the reported position.
        rebuildStretcher (getNextReadPosition());
    }
}

bool VyrAudioPlayer::stretcherWanted() const
{
    const juce::ScopedLock sl (lock);
    return prepared && playbackRate != 1.0 && master != nullptr && stretcher == nullptr;
}

void VyrAudioPlayer::stop()
{
    stopTimer();

    if (playing)
    {
        {
            const juce::ScopedLock sl (lock);
            playing = false;
        }

        for (int step = 0; step < stopWaitSteps && ! stopped && prepared; ++step)
            juce::Thread::sleep (stopWaitMilliseconds);

        if (! restarting)
            notifyPlayerStopped();
    }

    takeStretcher().reset();
}

std::shared_ptr<cmn::AudioTimeStretcher> VyrAudioPlayer::takeStretcher()
{
    const juce::ScopedLock sl (lock);
    return std::move (stretcher);
}

std::shared_ptr<cmn::AudioTimeStretcher> VyrAudioPlayer::borrowStretcher() const
{
    const juce::ScopedLock sl (lock);
    return stretcher;
}

bool VyrAudioPlayer::rebuildStretcher (juce::int64 position)
{
    takeStretcher().reset();

    // The device may change while the stretcher is built: it is kept only when it was built for the device that
    // is still there.
    int generation = 0, block = 0;
    double rate = 0.0;
    {
        const juce::ScopedLock sl (lock);
        if (master == nullptr || ! prepared || playbackRate == 1.0)
            return false;
        generation = deviceGeneration;
        block = blockSize;
        rate = sampleRate;
    }

    // Until it is installed the audio thread reads nothing of the stages, and plays silence. Priming takes more of
    // the track than the read-ahead holds at fast rates: this thread waits for the decoder rather than feed gaps.
    const cmn::AudioDataBuffering::WaitingReads waiting;
    auto built =
        std::make_shared<cmn::AudioTimeStretcher> (*master, readAheadThread, playbackRate, block, rate, channels);
    repositionStages (built.get(), position);

    const juce::ScopedLock sl (lock);
    if (generation == deviceGeneration && prepared)
    {
        std::swap (stretcher, built);
        playedFrames = juce::int64 (double (position) / playbackRate);
    }
    return true;
}

void VyrAudioPlayer::setPlaybackRate (double rate)
{
    const auto position = getNextReadPosition();
    takeStretcher().reset();
    playbackRate = rate > highestRate || rate <= 0.0 ? 1.0 : rate;

    // Playing on from the same place in the track.
    if (playing && ! rebuildStretcher (position))
        setNextReadPosition (position);
}

void VyrAudioPlayer::setPlaybackRatePercent (int percent)
{
    const bool wasRestarting = restarting;
    restarting = true;
    const double seconds = getPositionSeconds();

    if (playing)
    {
        stop();
        setPlaybackRate (percent / 100.0);
        setPositionSeconds (seconds);
        start();
    }
    else
    {
        setPlaybackRate (percent / 100.0);
        setPositionSeconds (seconds);
    }

    restarting = wasRestarting;
}

void VyrAudioPlayer::showRecordingHistory (bool playNewest)
{
    if (auto* const transport = getOwner())
        transport->showRecordingHistory (playNewest);
}

double VyrAudioPlayer::getLengthSeconds() const
{
    return sampleRate > 0.0 ? double (getTotalLength()) / sampleRate : 0.0;
}

double VyrAudioPlayer::getPositionSeconds() const
{
    return sampleRate > 0.0 ? double (getNextReadPosition()) / sampleRate : 0.0;
}

void VyrAudioPlayer::setPositionSeconds (double seconds)
{
    if (sampleRate > 0.0)
        setNextReadPosition (juce::int64 (sampleRate * seconds));
}

void VyrAudioPlayer::setGain (float linear, bool ramp)
{
    gain = linear;
    updateGains (ramp);
}

void VyrAudioPlayer::setPan (float leftToRight, bool ramp)
{
    pan = juce::jlimit (-1.0f, 1.0f, leftToRight);
    updateGains (ramp);
}

void VyrAudioPlayer::updateGains (bool ramp)
{
    const float left = pan > 0.0f ? std::max (0.0f, 1.0f - pan) : 1.0f;
    const float right = pan < 0.0f ? std::max (0.0f, 1.0f + pan) : 1.0f;

    const juce::ScopedLock sl (lock);
    if (ramp)
    {
        leftGain.setTargetValue (left * gain);
        rightGain.setTargetValue (right * gain);
    }
    else
    {
        leftGain.setCurrentAndTargetValue (left * gain);
        rightGain.setCurrentAndTargetValue (right * gain);
    }
}

std::shared_ptr<cmn::MultiBandEQ> VyrAudioPlayer::getEq (bool create)
{
    if (eq == nullptr && create)
        setEq (std::make_shared<cmn::MultiBandEQ> (eqBands));

    return eq;
}

void VyrAudioPlayer::setEq (std::shared_ptr<cmn::MultiBandEQ> newEq)
{
    if (newEq != nullptr && prepared)
        newEq->setSampleRate (sampleRate);

    // The old one is released here, after the audio thread has let go of it.
    {
        const juce::ScopedLock sl (lock);
        std::swap (eq, newEq);
    }
}

//==============================================================================
bool VyrAudioPlayer::setLoadedFile (std::shared_ptr<VyrAudioFile> file)
{
    if (file == nullptr || ! file->hasData())
        return false;

    const auto& bytes = file->getData();
    auto* reader = cmn::AppServices::get().getFormatManager().createReaderFor (
        std::make_unique<juce::MemoryInputStream> (bytes.getData(), bytes.getSize(), false));

    if (reader == nullptr || reader->lengthInSamples <= 0)
    {
        delete reader;
        return false;
    }

    // Stopped while the callback still runs, so that the stop does not wait for a block that never comes.
    stop();
    closeSource();

    audioFile = std::move (file);
    playbackRate = 1.0;
    channels = reader->numChannels < 3 ? (int) reader->numChannels : 2;
    const double rate = reader->sampleRate;
    setSource (std::make_unique<juce::AudioFormatReaderSource> (reader, true),
               std::max (minimumReadAhead, juce::roundToInt (rate)), rate);

    cmn::AppServices::get().addRecentFile (recentKind, audioFile->getAddress());
    notifyStateChanged();
    return true;
}

void VyrAudioPlayer::closeSource()
{
    stop();
    setSource (nullptr, 0, 0.0);
}

void VyrAudioPlayer::setSource (std::unique_ptr<juce::AudioFormatReaderSource> reader, int readAhead, double sourceRate)
{
    takeStretcher().reset();

    // Against a device that prepares or releases the stages meanwhile: both only touch them under this lock.
    const juce::ScopedLock stages (stageLock);

    std::unique_ptr<cmn::AudioDataBuffering> newBuffering;
    std::unique_ptr<cmn::AudioDataResampler> newResampler;
    juce::AudioSource* newMaster = nullptr;

    if (reader != nullptr)
    {
        newBuffering = std::make_unique<cmn::AudioDataBuffering> (reader.get(), readAheadThread, readAhead,
                                                                  std::max (1, channels));
        newBuffering->setNextReadPosition (0);
        newMaster = newBuffering.get();

        if (sourceRate > 0.0)
        {
            newResampler = std::make_unique<cmn::AudioDataResampler> (newBuffering.get(), std::max (1, channels));
            newMaster = newResampler.get();
        }

        if (prepared)
        {
            if (newResampler != nullptr)
                newResampler->setResamplingRatio (sourceRate / sampleRate);
            newMaster->prepareToPlay (blockSize, sampleRate);
        }
    }

    auto* oldMaster = master;
    {
        const juce::ScopedLock sl (lock);
        std::swap (readerSource, reader);
        std::swap (buffering, newBuffering);
        std::swap (resampler, newResampler);
        master = newMaster;
        sourceSampleRate = sourceRate;
        playedFrames = 0;
        endReached = false;
        playing = false;
        stopped = true;
    }

    if (oldMaster != nullptr)
        oldMaster->releaseResources();
    // The old stages go here, resampler first, then the read-ahead, then the reader they read.
    newResampler.reset();
    newBuffering.reset();
    reader.reset();
}

void VyrAudioPlayer::launchFileChooser (const juce::File& initialFolder,
                                        std::function<void (const juce::Array<juce::URL>&)> completion)
{
    const FileRequest request { "Load audio file",
                                cmn::AppServices::get().getFormatManager().getWildcardForAllFormats(), initialFolder };
    if (fileDialog != nullptr)
    {
        fileDialog (request, std::move (completion));
        return;
    }

    fileChooser = std::make_unique<juce::FileChooser> (request.title, request.folder, request.filters);
    fileChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                              [completion = std::move (completion)] (const juce::FileChooser& chooser)
                              { completion (chooser.getURLResults()); });
}

void VyrAudioPlayer::setNextReadPosition (juce::int64 position)
{
    if (buffering == nullptr)
        return;

    playedFrames = juce::int64 (double (position) / playbackRate);
    seeking = true;
    {
        // A block already reading from the stages finishes first.
        const juce::ScopedLock sl (lock);
    }

    repositionStages (borrowStretcher().get(), position);

    // The blocks played during the seek were silence, not track: the play head starts from the new place as the
    // sound does. The block that was in flight when the seek began has counted itself meanwhile.
    const juce::ScopedLock sl (lock);
    playedFrames = juce::int64 (double (position) / playbackRate);
    endReached = false;
    seeking = false;
}

void VyrAudioPlayer::repositionStages (cmn::AudioTimeStretcher* held, juce::int64 position)
{
    const double sourcePerDevice = sourceSampleRate > 0.0 && sampleRate > 0.0 ? sourceSampleRate / sampleRate : 1.0;
    const auto sourceFrame = juce::int64 (double (position) * sourcePerDevice);

    // Returns the device frames of pre-roll that were there before the new place.
    const auto reposition = [this, sourceFrame, sourcePerDevice] (int preRollFrames)
    {
        const auto preRoll = std::min (sourceFrame, juce::int64 (std::lrint (preRollFrames * sourcePerDevice)));
        buffering->setNextReadPosition (sourceFrame - preRoll);
        buffering->fillNow();
        if (resampler != nullptr)
            resampler->flushBuffers();
        return int (std::lrint (double (preRoll) / sourcePerDevice));
    };

    if (held != nullptr)
    {
        const cmn::AudioDataBuffering::WaitingReads waiting;
        held->restart (reposition);
    }
    else
        reposition (0);
}

juce::int64 VyrAudioPlayer::getNextReadPosition() const
{
    if (master == nullptr)
        return 0;

    return std::min (juce::int64 (double (playedFrames) * playbackRate), getTotalLength());
}

juce::int64 VyrAudioPlayer::getTotalLength() const
{
    const juce::ScopedLock sl (lock);
    if (buffering == nullptr)
        return 0;

    const double factor = sampleRate > 0.0 && sourceSampleRate > 0.0 ? sampleRate / sourceSampleRate : 1.0;
    return juce::int64 (double (buffering->getTotalLength()) * factor);
}

bool VyrAudioPlayer::isLooping() const
{
    const juce::ScopedLock sl (lock);
    return buffering != nullptr && buffering->isLooping();
}

void VyrAudioPlayer::setLooping (bool shouldLoop)
{
    if (buffering != nullptr)
        buffering->setLooping (shouldLoop);
}

} // namespace vyr
