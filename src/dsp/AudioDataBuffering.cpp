#include "dsp/AudioDataBuffering.h"

namespace cmn
{

namespace
{
constexpr int minimumReadAhead = 1024, chunkFrames = 2048, toleratedMove = 512;
constexpr int busyRetryMilliseconds = 50, readAgainMilliseconds = 1, waitStepMilliseconds = 5;

/** A lock taken by waiting for it, or only if it is free. */
class Held
{
public:
    Held (juce::CriticalSection& c, bool wait) : section (c), locked (wait ? (c.enter(), true) : c.tryEnter()) {}
    ~Held()
    {
        if (locked)
            section.exit();
    }

    explicit operator bool() const noexcept { return locked; }

private:
    juce::CriticalSection& section;
    const bool locked;

    JUCE_DECLARE_NON_COPYABLE (Held)
};
} // namespace

thread_local bool AudioDataBuffering::readsWait = false;

AudioDataBuffering::AudioDataBuffering (juce::PositionableAudioSource* s, AppTimeSliceThread& t, int size, int count)
    : source (s),
      thread (t),
      readAheadSize (std::max (minimumReadAhead, size)),
      channels (std::max (1, count))
{
    jassert (source != nullptr);
    looping = source->isLooping();
}

AudioDataBuffering::~AudioDataBuffering()
{
    releaseResources();
}

void AudioDataBuffering::prepareToPlay (int samplesPerBlock, double rate)
{
    const int newSize = std::max (2 * samplesPerBlock, readAheadSize);

    if (juce::approximatelyEqual (rate, sampleRate) && newSize == bufferSize && isPrepared)
        return;

    thread.removeTimeSliceClient (this);
    {
        const juce::ScopedLock decoder (decoderLock);
        const juce::ScopedLock sl (lock);
        sampleRate = rate;
        bufferSize = newSize;
        source->prepareToPlay (samplesPerBlock, rate);
        buffer.setSize (channels, bufferSize);
        buffer.clear();
        channelData.assign (buffer.getArrayOfWritePointers(), buffer.getArrayOfWritePointers() + channels);
        validStart = validEnd = 0;
        isPrepared = true;
    }
    thread.addTimeSliceClient (this);
    waitUntilFilled();
}

void AudioDataBuffering::releaseResources()
{
    isPrepared = false;
    thread.removeTimeSliceClient (this);

    const juce::ScopedLock decoder (decoderLock);
    const juce::ScopedLock sl (lock);
    buffer.setSize (channels, 0);
    channelData.clear();
    bufferSize = 0;
    validStart = validEnd = 0;
    source->releaseResources();
}

juce::int64 AudioDataBuffering::enoughFrames() const noexcept
{
    return std::min<juce::int64> (bufferSize / 2, juce::int64 (sampleRate) / 4);
}

void AudioDataBuffering::waitUntilFilled()
{
    while (isPrepared && getBufferedFrames() < enoughFrames())
    {
        thread.moveToFrontOfQueue (this);
        juce::Thread::sleep (waitStepMilliseconds);
    }
}

juce::int64 AudioDataBuffering::getBufferedFrames() const
{
    const juce::ScopedLock sl (lock);
    return nextPlayPos < validStart || nextPlayPos >= validEnd ? 0 : validEnd - nextPlayPos;
}

void AudioDataBuffering::getNextAudioBlock (const juce::AudioSourceChannelInfo& info)
{
    // Before the range lock: the worker holds the decoder while it waits for that one.
    if (readsWait)
        readUntilBuffered (info.numSamples);

    const juce::ScopedLock sl (lock);

    if (! isPrepared || bufferSize == 0)
    {
        info.clearActiveBufferRegion();
        nextPlayPos += info.numSamples;
        return;
    }

    // The buffered part of the block; empty, not negative, when the whole range lies behind the play position.
    const auto span = [&]
    {
        const auto n = (juce::int64) info.numSamples;
        const auto s = std::clamp (std::clamp (nextPlayPos, validStart, validEnd) - nextPlayPos, (juce::int64) 0, n);
        const auto e = std::clamp (std::clamp (nextPlayPos + n, validStart, validEnd) - nextPlayPos, s, n);
        return std::pair { (int) s, (int) e };
    };

    // What is missing is read on the calling thread, unless the worker is reading: the stretcher's pulls on the
    // worker itself take more than the read-ahead's steps keep ready, and a gap in its input would be a jump.
    auto [s, e] = span();
    while (e < info.numSamples && readNextChunk (Waiting::no))
        std::tie (s, e) = span();

    auto& out = *info.buffer;
    if (s > 0)
        out.clear (info.startSample, s);
    if (e < info.numSamples)
        out.clear (info.startSample + e, info.numSamples - e);

    const int copied = std::min (channels, out.getNumChannels());
    for (int c = 0; c < copied && e > s; ++c)
    {
        const int index = int ((nextPlayPos + s) % bufferSize), frames = e - s;
        const int first = std::min (frames, bufferSize - index);
        auto* destination = out.getWritePointer (c, info.startSample + s);
        juce::FloatVectorOperations::copy (destination, channelData[(size_t) c] + index, first);
        if (first < frames)
            juce::FloatVectorOperations::copy (destination + first, channelData[(size_t) c], frames - first);
    }

    for (int c = copied; c < out.getNumChannels(); ++c)
        out.clear (c, info.startSample, info.numSamples);

    nextPlayPos += info.numSamples;
}

void AudioDataBuffering::setNextReadPosition (juce::int64 position)
{
    {
        const juce::ScopedLock sl (lock);
        nextPlayPos = position;
    }
    thread.moveToFrontOfQueue (this);
}

void AudioDataBuffering::setLooping (bool shouldLoop)
{
    looping = shouldLoop;
    const juce::ScopedLock decoder (decoderLock);
    source->setLooping (shouldLoop);
}

juce::int64 AudioDataBuffering::getNextReadPosition() const
{
    const juce::ScopedLock sl (lock);
    const auto length = source->getTotalLength();
    return looping && nextPlayPos > 0 && length > 0 ? nextPlayPos % length : nextPlayPos;
}

void AudioDataBuffering::fillNow()
{
    {
        const juce::ScopedLock sl (lock);
        validStart = validEnd = 0;
    }

    readUntilBuffered (enoughFrames());
}

void AudioDataBuffering::readUntilBuffered (juce::int64 frames)
{
    while (isPrepared && getBufferedFrames() < frames)
        if (! readNextChunk (Waiting::yes))
            break;
}

int AudioDataBuffering::useTimeSlice()
{
    return readNextChunk (Waiting::no) ? readAgainMilliseconds : busyRetryMilliseconds;
}

bool AudioDataBuffering::readNextChunk (Waiting waiting)
{
    // The worker and the audio thread only try the locks; the message thread may wait, since neither of the others
    // waits for a lock that it holds.
    const Held decoder (decoderLock, waiting == Waiting::yes);
    if (! decoder)
        return false;

    juce::int64 start = 0, end = 0, newStart = 0, newEnd = 0;
    {
        const Held range (lock, waiting == Waiting::yes);
        if (! range)
            return false;

        if (! isPrepared || bufferSize == 0)
            return false;

        if (source->isLooping() != wasLooping)
        {
            wasLooping = source->isLooping();
            validStart = validEnd = 0;
        }

        newStart = std::max<juce::int64> (0, nextPlayPos);
        newEnd = newStart + bufferSize - 4;

        if (newStart < validStart || newStart >= validEnd)
        {
            newEnd = std::min (newEnd, newStart + chunkFrames);
            start = newStart;
            end = newEnd;
            validStart = validEnd = 0;
        }
        else if (std::abs (newStart - validStart) > toleratedMove || std::abs (newEnd - validEnd) > toleratedMove)
        {
            newEnd = std::min (newEnd, validEnd + chunkFrames);
            start = validEnd;
            end = newEnd;
            validStart = newStart;
            validEnd = std::min (validEnd, newEnd);
        }
    }

    if (end <= start)
        return false;

    // Only this thread writes the buffer, and the range being written is outside the valid one.
    const int startIndex = int (start % bufferSize), endIndex = int (end % bufferSize);
    if (startIndex < endIndex)
        readPiece (start, startIndex, int (end - start));
    else
    {
        const int first = bufferSize - startIndex;
        readPiece (start, startIndex, first);
        readPiece (start + first, 0, endIndex);
    }

    const juce::ScopedLock sl (lock);
    validStart = newStart;
    validEnd = newEnd;
    return true;
}

void AudioDataBuffering::readPiece (juce::int64 start, int bufferIndex, int frames)
{
    if (frames <= 0)
        return;

    // The worker writes through a view of its own: the buffer's clear flag would be shared with the readers.
    juce::AudioBuffer<float> view (channelData.data(), channels, bufferSize);
    view.clear (bufferIndex, frames);

    const auto length = source->getTotalLength();
    if (! source->isLooping() && (start >= length || start + frames <= 0))
        return;

    if (! source->isLooping())
        frames = (int) std::min<juce::int64> (frames, length - start);

    if (source->getNextReadPosition() != start)
        source->setNextReadPosition (start);

    source->getNextAudioBlock (juce::AudioSourceChannelInfo (&view, bufferIndex, frames));
}

} // namespace cmn
