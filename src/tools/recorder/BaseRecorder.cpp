#include "tools/recorder/BaseRecorder.h"

namespace cmn
{

namespace
{
constexpr int minimumBlockCapacity = 8192;
constexpr int secondsPollMilliseconds = 50;

juce::String quoted (const juce::String& text, const juce::File& file)
{
    return juce::translate (text).replace ("_FNAME_", file.getFullPathName());
}
} // namespace

BaseRecorder::BaseRecorder (std::shared_ptr<BaseRecorderSettings> recorderSettings,
                            std::shared_ptr<BaseRecorderHistory> recordingHistory)
    : settings (std::move (recorderSettings)),
      history (std::move (recordingHistory)),
      levelWatcher (std::make_shared<LevelWatcher> (juce::translate ("Level"), numChannels))
{
    settings->load();
    history->load();
    blockBuffer.setSize (numChannels, blockCapacity);
    writerThread.startThread();
}

BaseRecorder::~BaseRecorder()
{
    // The derived class has called close(), while its actions still worked; this only catches a forgotten call.
    jassert (closed);
    stopTimer();
}

void BaseRecorder::close()
{
    if (std::exchange (closed, true))
        return;

    // Nothing is asked or shown any more: a recording that waits for a name gets the automatic one.
    stopRecording();

    if (hasPendingRecording())
    {
        chooser.reset();
        targetChosen (settings->makeRecordingFile (false), 0);
    }

    settings->save();
    history->save();
}

//==============================================================================
bool BaseRecorder::startRecording()
{
    if (isRecording())
        stopRecording();

    const auto rate = sampleRate.load();

    if (rate <= 0.0 || closed)
        return false;

    settings->validatePreset();

    // While an earlier recording waits for its name, this one is named at once, so that neither is lost.
    const auto automatic = settings->isAutomaticNaming() || hasPendingRecording();
    const auto file = settings->makeRecordingFile (! automatic);

    if (file == juce::File())
        return false;

    auto error = DiskWriter::OpenError::none;
    const auto format = settings->getWriterFormat (rate, numChannels);
    auto newWriter = DiskWriter::open (file, format, writerThread, fifoFrames, error);

    if (newWriter == nullptr)
    {
        if (error == DiskWriter::OpenError::cannotCreateFile)
            BaseRecorderSettings::reportError (quoted ("Unable to create the file '_FNAME_'.", file));
        else
            BaseRecorderSettings::reportError (
                juce::translate ("Unable to create '_ENC_' encoder: Sample rate - '_SR_', Channels - '_CNL_', "
                                 "Bits - '_BTS_'")
                    .replace ("_ENC_", settings->getPreset().format)
                    .replace ("_SR_", juce::String (juce::roundToInt (rate)))
                    .replace ("_CNL_", juce::String (numChannels))
                    .replace ("_BTS_", juce::String (format.bitsPerSample)));
        return false;
    }

    if (settings->getAction (BaseRecorderSettings::startRhythm))
        startRhythmPlayback();

    if (settings->getAction (BaseRecorderSettings::startBackingTrack))
        startBackingTrackPlayback();

    currentFile = file;
    currentIsTemporary = ! automatic;
    recordingRate = rate;
    activeSources = settings->getSources();
    samplesWritten = 0;
    lastWholeSecond = -1;
    blocksLost = false;
    blockSamples = 0;
    writer = std::move (newWriter);

    {
        const juce::ScopedLock lock (writerLock);
        activeWriter = writer.get();
    }

    startTimer (secondsPollMilliseconds);
    callListeners (&Listener::recordingStarted);
    return true;
}

void BaseRecorder::stopRecording()
{
    {
        const juce::ScopedLock lock (writerLock);
        activeWriter = nullptr;
    }

    stopTimer();
    const auto wasRecording = writer != nullptr;
    auto outcome = DiskWriter::Outcome::complete;

    if (wasRecording)
    {
        outcome = writer->finish();
        writer.reset();

        if (outcome == DiskWriter::Outcome::complete && blocksLost)
            outcome = DiskWriter::Outcome::blocksDropped;
    }

    blockSamples = 0;
    levelWatcher->resetLevels();

    if (wasRecording)
        callListeners (&Listener::recordingStopped);

    const auto actions = settings->getActions();

    if (wasRecording && (actions & BaseRecorderSettings::stopAnyPlayback) != 0)
        stopPlayback();

    if (wasRecording)
        finish (currentFile, outcome, actions);

    currentFile = juce::File();
    activeSources = 0;
    samplesWritten = 0;
    lastWholeSecond = -1;
}

//==============================================================================
void BaseRecorder::finish (const juce::File& file, DiskWriter::Outcome outcome, juce::uint32 actions)
{
    if (file == juce::File() || ! file.existsAsFile())
        return;

    // What was written is kept, and the user learns what is missing.
    reportOutcome (file, outcome);

    if (! currentIsTemporary)
    {
        keep (file, closed ? 0 : actions);
        return;
    }

    pendingTemporary = file;

    if (closed)
        targetChosen (settings->makeRecordingFile (false), 0);
    else
        askForTarget (settings->makeRecordingFile (false), actions);
}

void BaseRecorder::reportOutcome (const juce::File& file, DiskWriter::Outcome outcome)
{
    if (outcome == DiskWriter::Outcome::blocksDropped)
        BaseRecorderSettings::reportError (
            quoted ("The disk did not keep up, and parts of the recording '_FNAME_' are missing.", file));
    else if (outcome == DiskWriter::Outcome::writeFailed)
        BaseRecorderSettings::reportError (
            quoted ("Unable to write all of the recording '_FNAME_'. The file keeps what was written.", file));
}

void BaseRecorder::askForTarget (const juce::File& proposal, juce::uint32 actions)
{
    const auto extension = settings->getFormatExtension().trimCharactersAtStart (".");
    chooseTargetFile (proposal, extension,
                      [this, actions, alive = std::weak_ptr<int> (lifetime)] (const juce::File& chosen)
                      {
                          if (! alive.expired())
                              targetChosen (chosen, actions);
                      });
}

void BaseRecorder::chooseTargetFile (const juce::File& proposal, const juce::String& extension,
                                     std::function<void (const juce::File&)> answer)
{
    chooser = std::make_unique<juce::FileChooser> (juce::translate ("Choose a file for saving the recording"), proposal,
                                                   "*." + extension, false);
    chooser->launchAsync (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                              | juce::FileBrowserComponent::warnAboutOverwriting,
                          [answer = std::move (answer)] (const juce::FileChooser& done) { answer (done.getResult()); });
}

void BaseRecorder::targetChosen (juce::File chosen, juce::uint32 actions)
{
    const auto temporary = std::exchange (pendingTemporary, juce::File());

    if (chosen == juce::File())
    {
        temporary.deleteFile();
        return;
    }

    const auto extension = settings->getFormatExtension().trimCharactersAtStart (".");

    if (! chosen.hasFileExtension (extension) && chosen.getFileExtension().isEmpty() && extension.isNotEmpty())
    {
        chosen = chosen.withFileExtension (extension);

        // The dialog warned about the name without its extension only.
        if (chosen.exists() && ! closed)
        {
            pendingTemporary = temporary;
            askForTarget (chosen, actions);
            return;
        }
    }

    settings->setRecentFolder (chosen.getParentDirectory().getFullPathName());

    // A copy beside the target that is then renamed, so that a failure leaves the old file and the recording.
    const auto part = chosen.getParentDirectory().getNonexistentChildFile ("." + chosen.getFileName(), ".part", false);

    if (! temporary.copyFileTo (part) || ! part.moveFileTo (chosen))
    {
        part.deleteFile();
        BaseRecorderSettings::reportError (quoted ("Unable to copy the recording to the file '_FNAME_'.", chosen) + " "
                                           + quoted ("The recording is kept as '_FNAME_'.", temporary));
        return;
    }

    temporary.deleteFile();
    keep (chosen, actions);
}

void BaseRecorder::keep (const juce::File& file, juce::uint32 actions)
{
    history->addFile (file);

    if (history->isModified())
        history->save();

    callListeners (&Listener::recordingHistoryChanged);
    runFinishActions (file, actions);
}

void BaseRecorder::runFinishActions (const juce::File& file, juce::uint32 actions)
{
    if ((actions & BaseRecorderSettings::showHistoryWindow) != 0)
        showHistory();

    if ((actions & BaseRecorderSettings::showFileLocation) != 0)
        showFileLocation (file);

    if ((actions & BaseRecorderSettings::copyPathToClipboard) != 0)
        copyPathToClipboard (file);

    if ((actions & BaseRecorderSettings::playRecording) != 0)
        openRecordedFile (file);
}

void BaseRecorder::callListeners (void (Listener::*operation) (BaseRecorder*))
{
    listeners.call ([this, operation] (Listener& listener) { (listener.*operation) (this); });
}

void BaseRecorder::timerCallback()
{
    if (! isRecording() || recordingRate <= 0.0)
        return;

    // Each second is announced once and in order, however late the timer comes.
    const auto second = (int) ((double) samplesWritten.load() / recordingRate);

    while (lastWholeSecond < second && isRecording())
    {
        ++lastWholeSecond;
        callListeners (&Listener::recordingTimeChanged);
    }
}

//==============================================================================
void BaseRecorder::addFrom (const juce::AudioBuffer<float>& piece, juce::uint32 stage, int offset) noexcept
{
    const auto active = activeSources.load();
    auto masked = stage & active;
    const auto length = blockSamples.load();

    if (activeWriter.load() == nullptr || length <= 0 || masked == 0 || offset < 0 || offset >= length)
        return;

    // The input stage carries the routing that the sources ask of it.
    if ((masked & BaseRecorderSettings::deviceInput) != 0)
        masked |= active & (BaseRecorderSettings::inputLeftOnly | BaseRecorderSettings::inputRightOnly);

    const auto count = std::min (piece.getNumSamples(), length - offset);

    for (int channel = 0; channel < numChannels; ++channel)
    {
        const auto source = getSourceChannel (channel, masked);

        if (juce::isPositiveAndBelow (source, piece.getNumChannels()))
            blockBuffer.addFrom (channel, offset, piece, source, 0, count);
    }
}

void BaseRecorder::audioDeviceIOCallbackWithContext (const float* const*, int, float* const* outputs, int numOutputs,
                                                     int numSamples, const juce::AudioIODeviceCallbackContext&)
{
    {
        const juce::ScopedLock lock (writerLock);

        if (auto* const active = activeWriter.load())
        {
            // Blocks at another rate than the file's would play at the wrong speed; the posted stop ends the take.
            if (const auto length = blockSamples.load(); length > 0 && sampleRate.load() == recordingRate)
            {
                if (activeSources.load() != 0)
                    levelWatcher->pushSamples (blockBuffer);

                if (! active->write (blockBuffer.getArrayOfReadPointers(), length))
                    blocksLost = true;

                samplesWritten += length;
            }

            const auto next = std::min (std::max (numSamples, 1), blockCapacity);

            if (next < numSamples)
                blocksLost = true;

            blockBuffer.setSize (numChannels, next, false, false, true);
            blockBuffer.clear();
            blockSamples = next;
        }
    }

    for (int channel = 0; channel < numOutputs; ++channel)
        if (outputs[channel] != nullptr)
            juce::FloatVectorOperations::clear (outputs[channel], numSamples);
}

void BaseRecorder::audioDeviceAboutToStart (juce::AudioIODevice* device)
{
    const auto rate = device->getCurrentSampleRate();
    deviceBlockSize = device->getCurrentBufferSizeSamples();

    // Sized while no block runs, so that the callback never allocates.
    blockCapacity = std::max (deviceBlockSize, minimumBlockCapacity);
    blockBuffer.setSize (numChannels, blockCapacity, false, true, true);
    sampleRate = rate;

    if (isRecording() && rate != recordingRate)
        poster.post ([this] { deviceRateChanged(); });
}

void BaseRecorder::audioDeviceStopped()
{
    sampleRate = 0.0;
}

} // namespace cmn
