#include "tools/audition/LoopFileReader.h"

#include <utility>

namespace vyr
{

namespace
{
constexpr int idleWaitMilliseconds = 5;

/** What a rewind waits for: enough to start a pass while the thread goes on filling. */
constexpr int startFrames = 16384;
} // namespace

/** The file as an endless cycle: a request of any length goes round the end into the start as often as it needs, so
    that a file shorter than a request plays whole each time. */
class LoopFileReader::Cycle : public juce::AudioSource
{
public:
    explicit Cycle (std::unique_ptr<juce::AudioFormatReader> source) : reader (std::move (source)) {}

    void prepareToPlay (int, double) override {}
    void releaseResources() override {}

    void getNextAudioBlock (const juce::AudioSourceChannelInfo& info) override
    {
        const auto length = reader->lengthInSamples;

        for (int done = 0; done < info.numSamples;)
        {
            const auto run = (int) juce::jmin ((juce::int64) (info.numSamples - done), length - position);
            reader->read (info.buffer, info.startSample + done, run, position, true, true);
            done += run;
            position = (position + run) % length;
        }
    }

    void restart() noexcept { position = 0; }

private:
    const std::unique_ptr<juce::AudioFormatReader> reader;
    juce::int64 position = 0;
};

std::unique_ptr<LoopFileReader> LoopFileReader::open (const juce::File& file, juce::AudioFormatManager& formats)
{
    if (! file.existsAsFile())
        return nullptr;

    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));

    if (reader == nullptr || reader->numChannels < 1 || ! (reader->sampleRate > 0.0) || reader->lengthInSamples < 1)
        return nullptr;

    return std::unique_ptr<LoopFileReader> (new LoopFileReader (file, std::move (reader)));
}

LoopFileReader::LoopFileReader (const juce::File& source, std::unique_ptr<juce::AudioFormatReader> reader)
    : juce::Thread ("loop reader"),
      file (source),
      fileRate (reader->sampleRate),
      fileLength (reader->lengthInSamples),
      fillBuffer (numChannels, fillFrames),
      fillFramesInterleaved ((size_t) (fillFrames * numChannels)),
      readPiece ((size_t) (readPieceFrames * numChannels))
{
    fileSource = std::make_unique<Cycle> (std::move (reader));
    resampler = std::make_unique<juce::ResamplingAudioSource> (fileSource.get(), false, numChannels);
    prepare (blockSize, outputRate);
    startThread();
}

LoopFileReader::~LoopFileReader()
{
    // A read of the file ends by itself; the thread is joined, never killed.
    signalThreadShouldExit();
    notify();
    waitForThreadToExit (-1);
}

void LoopFileReader::prepare (int newBlockSize, double newOutputRate)
{
    const std::scoped_lock sl (sourceMutex);
    const auto rate = newOutputRate > 0.0 ? newOutputRate : 44100.0;
    const bool rateChanged = rate != outputRate.load();

    blockSize = juce::jmax (1, newBlockSize);
    outputRate = rate;
    converting = fileRate != rate;

    fileSource->prepareToPlay (fillFrames, fileRate);
    resampler->setResamplingRatio (fileRate / rate);
    resampler->prepareToPlay (fillFrames, rate);

    // What is read ahead is at the old rate.
    if (rateChanged)
        restartLocked();
}

void LoopFileReader::restartLocked()
{
    restartSourceLocked();
    const std::scoped_lock sl (publishMutex);
    restartWanted = false;
    readAhead.reset();
    owed = 0;
}

void LoopFileReader::restartSourceLocked()
{
    fileSource->restart();
    resampler->flushBuffers();
}

bool LoopFileReader::rewind (int timeoutMilliseconds)
{
    // The thread may be in a read of the file, which a press must not wait for: it starts again from the first frame
    // when that read is over and drops what the read brought.
    {
        const std::scoped_lock sl (publishMutex);
        restartWanted = true;
        readAhead.reset();
        owed = 0;
    }

    notify();
    const auto wanted = juce::jmin (readAheadFrames, juce::jmax (blockSize.load() * 2, startFrames)) * numChannels;
    const auto until = juce::Time::getMillisecondCounter() + (juce::uint32) juce::jmax (0, timeoutMilliseconds);

    while (readAhead.getNumReadable() < wanted)
    {
        if ((juce::int32) (juce::Time::getMillisecondCounter() - until) >= 0)
            return readAhead.getNumReadable() >= blockSize.load() * numChannels;

        juce::Thread::sleep (1);
    }

    return true;
}

void LoopFileReader::run()
{
    while (! threadShouldExit())
        if (! fillOnce())
            wait (idleWaitMilliseconds);
}

bool LoopFileReader::fillOnce()
{
    const std::scoped_lock sl (sourceMutex);

    if (const std::scoped_lock published (publishMutex); std::exchange (restartWanted, false))
        restartSourceLocked();

    const auto room = readAhead.getNumWritable() / numChannels;

    if (room < juce::jmin (fillFrames, readAheadFrames / 4))
        return false;

    const auto count = juce::jmin (room, fillFrames);
    const juce::AudioSourceChannelInfo info (&fillBuffer, 0, count);

    if (converting)
        resampler->getNextAudioBlock (info);
    else
        fileSource->getNextAudioBlock (info);

    const auto* left = fillBuffer.getReadPointer (0);
    const auto* right = fillBuffer.getReadPointer (1);

    for (int i = 0; i < count; ++i)
    {
        fillFramesInterleaved[(size_t) (2 * i)] = left[i];
        fillFramesInterleaved[(size_t) (2 * i + 1)] = right[i];
    }

    // One write publishes both channels of every frame at once. A rewind since the read makes what it brought stale.
    const std::scoped_lock published (publishMutex);

    if (! restartWanted)
        readAhead.write (fillFramesInterleaved.data(), count * numChannels);

    return true;
}

void LoopFileReader::read (float* const* channels, int numFrames) noexcept
{
    for (int done = 0; done < numFrames;)
    {
        if (owed > 0)
            owed -= readAhead.skip ((int) juce::jmin (owed, (juce::int64) readAheadFrames) * numChannels) / numChannels;

        const auto run = juce::jmin (readPieceFrames, numFrames - done);
        const auto got = owed > 0 ? 0 : readAhead.read (readPiece.data(), run * numChannels) / numChannels;

        for (int i = 0; i < got; ++i)
        {
            channels[0][done + i] = readPiece[(size_t) (2 * i)];
            channels[1][done + i] = readPiece[(size_t) (2 * i + 1)];
        }

        if (got < run)
        {
            for (int channel = 0; channel < numChannels; ++channel)
                std::fill_n (channels[channel] + done + got, run - got, 0.0f);

            owed += run - got;
            underruns += run - got;
        }

        done += run;
    }
}

juce::int64 LoopFileReader::getTotalLength() const noexcept
{
    return (juce::int64) std::llround ((double) fileLength * outputRate.load() / fileRate);
}

} // namespace vyr
