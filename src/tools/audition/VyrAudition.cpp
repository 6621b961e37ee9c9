#include "tools/audition/VyrAudition.h"

#include "base/AppServices.h"
#include "base/SettingsFile.h"

namespace vyr
{

namespace
{
constexpr const char* fileKey = "file";
constexpr const char* folderName = "AuditionFiles";
constexpr int maxFolderAttempts = 100;
constexpr int timerMilliseconds = 100;
constexpr int rewindTimeoutMilliseconds = 500;
constexpr int untilTheWriteEnds = -1; // a write is bounded by the disk; its job uses the loop's frames

/** Room made at the start of a recording, and kept ahead of it, in chunks of one second. */
constexpr int initialSeconds = 4;
constexpr int secondsAhead = 3;
constexpr int maxSeconds = 4 * 3600;

std::unique_ptr<cmn::SettingsFile> openSettings (const juce::File& file)
{
    return std::make_unique<cmn::SettingsFile> (file);
}

juce::AudioFormatManager& getFormats()
{
    return cmn::AppServices::get().getFormatManager();
}

juce::String toHex (int number)
{
    return juce::String::toHexString ((juce::uint32) number).toLowerCase();
}
} // namespace

//==============================================================================
struct VyrAudition::Loop
{
    void prepare (int newBlockSize, double newRate)
    {
        const juce::ScopedLock sl (lock);
        blockSize = newBlockSize;
        sampleRate = newRate;

        for (auto* r : { reader.get(), arrived.get() })
            if (r != nullptr)
                r->prepare (juce::jmax (1, blockSize), sampleRate);
    }

    /** Pool thread: the written file is ready to stream from. The device may have started at another rate while the
        file was written. */
    void takeReader (std::unique_ptr<LoopFileReader> newReader)
    {
        const juce::ScopedLock sl (lock);

        if (newReader->getOutputRate() != sampleRate || newReader->getBlockSize() != juce::jmax (1, blockSize))
            newReader->prepare (juce::jmax (1, blockSize), sampleRate);

        sourceFile = newReader->getFile();
        arrived = std::move (newReader);
        arrivedReader = arrived.get();
    }

    /** Stopped, or the audio thread at the start of a pass. */
    void switchToFile() noexcept
    {
        if (auto* r = arrivedReader.exchange (nullptr))
        {
            active = r;
            streaming = true;
        }
    }

    juce::int64 getLength() const noexcept { return active != nullptr ? active->getTotalLength() : frames.getLength(); }

    juce::File sourceFile, outputFile;
    double sampleRate = 44100.0;
    int blockSize = 0;
    juce::int64 fadeFrames = 0;

    LoopFrames frames;

    juce::CriticalSection lock; // for sourceFile and the two owners of readers
    std::unique_ptr<LoopFileReader> reader, arrived;
    std::atomic<LoopFileReader*> arrivedReader { nullptr };
    LoopFileReader* active = nullptr;
    std::atomic<bool> streaming { false };

    std::unique_ptr<LoopWriteJob> writeJob;
    juce::uint32 writeDue = 0;
    bool writeQueued = false;
};

//==============================================================================
juce::File VyrAudition::getDefaultSettingsFile()
{
    return cmn::AppServices::getSettingsFile ("audition", "cfg");
}

VyrAudition::VyrAudition (const juce::File& settings) : settingsFile (settings)
{
    if (settingsFile.existsAsFile())
    {
        const juce::File stored (openSettings (settingsFile)->getValue (fileKey));

        if (stored.existsAsFile())
            load (stored);
    }
}

VyrAudition::~VyrAudition()
{
    stopTimer();

    // The program has saved them before it quit, and shown a failure; here one is only logged, as every one is.
    saveSettings();

    enterStopped();
    blockSize = 0;
    levelWatcher->resetLevels();
    replaceLoop (nullptr);
}

//==============================================================================
VyrAudition::State VyrAudition::enterStopped()
{
    const auto before = state.exchange (State::stopped);
    fence.waitForCurrentBlock();
    return before;
}

void VyrAudition::stop()
{
    const auto before = enterStopped();

    if (before == State::stopped)
        return;

    if (before == State::recording)
        finishRecording();

    playPosition = 0;
    sendChangeMessage();
}

void VyrAudition::startRecording()
{
    stop();

    const auto file = makeRecordingFile();
    if (file == juce::File())
        return;

    auto recording = std::make_unique<Loop>();
    recording->prepare (blockSize, sampleRate);
    recording->outputFile = file;
    recording->fadeFrames = (juce::int64) std::floor (sampleRate * fadeSeconds);

    const auto second = juce::roundToInt (sampleRate);
    recording->frames.reset (second, initialSeconds, maxSeconds);
    replaceLoop (std::move (recording));

    recordedFrames = 0;
    loopLength = 0;
    playPosition = 0;
    state = State::recording;
    startTimer (timerMilliseconds);
    sendChangeMessage();
}

void VyrAudition::startPlayback()
{
    stop();

    if (loop == nullptr)
        return;

    loop->switchToFile();

    if (loop->active != nullptr)
    {
        loop->frames.release();
        loop->active->rewind (rewindTimeoutMilliseconds);
    }

    loopLength = loop->getLength();
    playPosition = 0;
    state = State::playing;
    startTimer (timerMilliseconds);
    sendChangeMessage();
}

void VyrAudition::finishRecording()
{
    auto& frames = loop->frames;
    const auto total = frames.getLength();
    const auto fadeLength = (juce::int64) juce::roundToInt (sampleRate * fadeSeconds);
    const auto fadeSteps = (float) juce::jmax ((juce::int64) 1, loop->fadeFrames);

    if (total > fadeLength)
        frames.applyRamp (total - fadeLength, fadeLength, 1.0f - 1.0f / fadeSteps, -1.0f / fadeSteps);

    loopLength = total;

    // The room ahead of the audio thread ran out: the loop would come out spliced without a word.
    if (const auto dropped = frames.getDroppedFrames(); dropped > 0)
        cmn::AppServices::showErrorMessageAsync (
            TRANS ("The audition could not keep _SECS_ seconds of the recording.")
                .replace ("_SECS_", juce::String ((double) dropped / sampleRate, 1)));

    if (loop->outputFile != juce::File() && total > 0)
    {
        auto* const target = loop.get();
        loop->writeJob = std::make_unique<LoopWriteJob> (
            frames, sampleRate, juce::jmax (1, blockSize), loop->outputFile,
            [target] (std::unique_ptr<LoopFileReader> reader) { target->takeReader (std::move (reader)); });
        loop->writeDue = juce::Time::getMillisecondCounter() + (juce::uint32) writeDelayMilliseconds;
        startTimer (timerMilliseconds);
    }
}

void VyrAudition::dropWrite (Loop& old)
{
    if (old.writeJob != nullptr && old.writeQueued)
        writer.removeJob (old.writeJob.get(), false, untilTheWriteEnds);

    old.writeJob.reset();
}

void VyrAudition::replaceLoop (std::unique_ptr<Loop> newLoop)
{
    if (loop != nullptr)
        dropWrite (*loop);

    loop = std::move (newLoop);
}

void VyrAudition::finishPendingWrites()
{
    if (loop == nullptr || loop->writeJob == nullptr)
        return;

    if (! loop->writeQueued)
    {
        loop->writeQueued = true;
        writer.addJob (loop->writeJob.get(), false);
    }

    writer.waitForJobToFinish (loop->writeJob.get(), untilTheWriteEnds);
}

juce::Result VyrAudition::saveSettings()
{
    finishPendingWrites();

    if (loop == nullptr)
        return juce::Result::ok();

    // A loop whose file was never written, or failed, leaves the name empty: the next start has no loop rather than
    // an older one.
    const auto path = getLoopFile().getFullPathName();
    auto settings = openSettings (settingsFile);

    if (settings->containsKey (fileKey) && settings->getValue (fileKey) == path)
        return juce::Result::ok();

    settings->setValue (fileKey, path);
    const auto saved = settings->saveIfNeededQuietly();
    settings->setNeedsToBeSaved (false); // the caller reports a failure
    return saved;
}

bool VyrAudition::load (const juce::File& file)
{
    stop();

    auto reader = LoopFileReader::open (file, getFormats());
    if (reader == nullptr)
    {
        replaceLoop (nullptr);
        loopLength = 0;
        return false;
    }

    auto streamed = std::make_unique<Loop>();
    streamed->sourceFile = file;
    streamed->reader = std::move (reader);
    streamed->active = streamed->reader.get();
    streamed->streaming = true;
    streamed->prepare (juce::jmax (1, blockSize), sampleRate);
    replaceLoop (std::move (streamed));

    loopLength = loop->getLength();
    return loopLength > 0;
}

//==============================================================================
double VyrAudition::getPositionSeconds() const noexcept
{
    return (double) (state == State::recording ? recordedFrames : playPosition) / sampleRate;
}

double VyrAudition::getLengthSeconds() const noexcept
{
    return (double) loopLength / sampleRate;
}

bool VyrAudition::isStreaming() const noexcept
{
    return loop != nullptr && loop->streaming;
}

juce::File VyrAudition::getLoopFile() const
{
    if (loop == nullptr)
        return {};

    const juce::ScopedLock sl (loop->lock);
    return loop->sourceFile;
}

juce::File VyrAudition::makeRecordingFile()
{
    if (! folder.isDirectory())
    {
        auto path = settingsFile.getSiblingFile (folderName).getFullPathName();

        for (int attempt = 0;
             attempt < maxFolderAttempts && juce::File (path).exists() && ! juce::File (path).isDirectory(); ++attempt)
            path << juce::String (attempt % 10);

        folder = juce::File (path);

        if (const auto first = folder.createDirectory(); first.failed() && folder.createDirectory().failed())
        {
            cmn::AppServices::showErrorMessageAsync (
                TRANS ("Unable to create audition folder _FLDNAME_").replace ("_FLDNAME_", folder.getFullPathName())
                + "\n" + first.getErrorMessage());
            folder = juce::File();
            return {};
        }
    }

    auto& random = juce::Random::getSystemRandom();
    juce::File file;

    do
    {
        const auto first = random.nextInt(), second = random.nextInt();
        file = folder.getChildFile ("audition_" + toHex (second) + toHex (first) + ".wav");
    } while (file.exists());

    return file;
}

void VyrAudition::timerCallback()
{
    bool busy = false;

    if (loop != nullptr)
    {
        if (state == State::recording)
        {
            loop->frames.reserveAhead ((juce::int64) secondsAhead * juce::roundToInt (sampleRate));
            busy = true;
        }

        if (loop->writeJob != nullptr && ! loop->writeQueued)
        {
            if (juce::Time::getMillisecondCounter() >= loop->writeDue)
            {
                loop->writeQueued = true;
                writer.addJob (loop->writeJob.get(), false);
            }
            busy = true;
        }

        // Once the audio thread plays from the file, the memory copy goes.
        if (loop->streaming && ! loop->frames.isEmpty())
            loop->frames.release();

        busy = busy || (state == State::playing && ! loop->streaming);
    }

    if (! busy)
        stopTimer();
}

//==============================================================================
void VyrAudition::prepareToPlay (int newBlockSize, double newSampleRate)
{
    blockSize = newBlockSize;
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 44100.0;

    if (loop != nullptr)
    {
        loop->prepare (juce::jmax (1, blockSize), sampleRate);
        loopLength = loop->getLength();
    }
}

void VyrAudition::releaseResources()
{
    stop();
    blockSize = 0;
    levelWatcher->resetLevels();
}

void VyrAudition::renderPlayback (juce::AudioBuffer<float>& piece, int)
{
    const BlockFence::Scope inBlock (fence);

    if (state != State::playing || loop == nullptr)
        return;

    const int numFrames = piece.getNumSamples();
    const auto length = loopLength.load();

    if (length <= 0)
    {
        piece.clear();
        return;
    }

    auto* const left = piece.getWritePointer (0);
    auto* const right = piece.getNumChannels() > 1 ? piece.getWritePointer (1) : left;
    auto position = playPosition.load();

    for (int done = 0; done < numFrames;)
    {
        if (position == 0 && ! loop->streaming)
            loop->switchToFile();

        const int run = (int) juce::jmin ((juce::int64) (numFrames - done), length - position);
        float* const channels[] { left + done, right + done };

        if (loop->active != nullptr)
            loop->active->read (channels, run);
        else
            loop->frames.read (position, channels, run);

        position += run;
        done += run;

        if (position >= length)
            position = 0;
    }

    playPosition = position;
}

void VyrAudition::recordBlock (const float* left, const float* right, int numSamples, int)
{
    const BlockFence::Scope inBlock (fence);

    if (state != State::recording || loop == nullptr)
        return;

    auto& frames = loop->frames;
    const auto start = frames.getLength();
    frames.write (left, right, numSamples);

    if (const auto steps = loop->fadeFrames; start < steps)
        frames.applyRamp (start, steps - start, (float) (start + 1) / (float) steps, 1.0f / (float) steps);

    recordedFrames = frames.getLength();
}

void VyrAudition::pushLevel (std::span<const float> samples)
{
    levelWatcher->pushChannel (samples.data(), (int) samples.size(), 0);
}

} // namespace vyr
