#include "dsp/AudioTimeStretcher.h"

namespace cmn
{

namespace
{
constexpr int blocksReady = 64, waitStepMilliseconds = 5, idleMilliseconds = 50, busyMilliseconds = 1;
} // namespace

AudioTimeStretcher::AudioTimeStretcher (juce::AudioSource& source, AppTimeSliceThread& worker, double playbackRate,
                                        int block, double rateOfDevice, int channelCount)
    : rate (playbackRate > 0.0 ? playbackRate : 1.0),
      input (source),
      thread (worker),
      outputCapacity (blocksReady * std::max (1, block)),
      channels (std::max (1, channelCount)),
      inputBlock (channels, engineBlock),
      sampleRate (rateOfDevice),
      blockSize (std::max (1, block))
{
    inputBlock.clear();
    engine = std::make_unique<tmstr::StretchEngine> ((size_t) sampleRate, (size_t) channels, 1.0 / rate);
    engine->setMaxProcessSize (engineBlock);

    for (int c = 0; c < channels; ++c)
    {
        scratch.emplace_back ((size_t) outputCapacity);
        scratchPointers.push_back (scratch.back().data());
        outputRings.push_back (std::make_unique<RingBuffer> (outputCapacity));
    }

    // The engine's first output is the input's first sample, so nothing is dropped: the play head stays true.
    prime();
    thread.addTimeSliceClient (this);
}

AudioTimeStretcher::~AudioTimeStretcher()
{
    thread.removeTimeSliceClient (this);
}

int AudioTimeStretcher::primeFrames() const noexcept
{
    return std::min (outputCapacity / 2, int (sampleRate) / 4);
}

void AudioTimeStretcher::prime()
{
    const juce::ScopedLock engineHeld (engineLock);
    const juce::ScopedLock outputHeld (outputLock);
    fillEngine (primeFrames());
    transfer (std::min (primeFrames(), freeSpace()));
}

void AudioTimeStretcher::restart (const std::function<void()>& repositionInput)
{
    // The worker pulls only while it holds the engine: a pull between the move and the reset would skip input.
    const juce::ScopedLock engineHeld (engineLock);
    repositionInput();
    const juce::ScopedLock outputHeld (outputLock);
    engine->restart();
    for (auto& ring : outputRings)
        ring->reset();
    prime();
}

int AudioTimeStretcher::read (const juce::AudioSourceChannelInfo& info) noexcept
{
    info.clearActiveBufferRegion();

    // A restart holds the rings while it primes them: this block is silent rather than late.
    const juce::ScopedTryLock sl (outputLock);
    if (! sl.isLocked())
        return 0;

    const int frames = std::min (info.numSamples, outputRings.front()->getNumReadable());
    const int copied = std::min (channels, info.buffer->getNumChannels());

    for (int c = 0; c < copied; ++c)
        outputRings[(size_t) c]->read (info.buffer->getWritePointer (c, info.startSample), frames);

    return frames;
}

int AudioTimeStretcher::readable() const noexcept
{
    const juce::ScopedLock sl (outputLock);
    return outputRings.front()->getNumReadable();
}

int AudioTimeStretcher::freeSpace() const noexcept
{
    const juce::ScopedLock sl (outputLock);
    return outputRings.front()->getNumWritable();
}

int AudioTimeStretcher::useTimeSlice()
{
    const int space = freeSpace();
    const juce::ScopedTryLock engineHeld (engineLock);

    if (space <= 0 || ! engineHeld.isLocked())
        return busyMilliseconds;

    fillEngine (space);

    if (const juce::ScopedTryLock outputHeld (outputLock); outputHeld.isLocked())
        transfer (std::min (engine->availableFrames(), freeSpace()));

    return busyMilliseconds;
}

void AudioTimeStretcher::fillEngine (int frames)
{
    while (engine->availableFrames() < frames)
    {
        input.getNextAudioBlock (juce::AudioSourceChannelInfo (inputBlock));
        engine->feed (inputBlock.getArrayOfReadPointers(), (size_t) engineBlock);
    }
}

int AudioTimeStretcher::transfer (int frames)
{
    const int k = engine->read (scratchPointers.data(), std::min (frames, outputCapacity));

    for (int c = 0; c < channels; ++c)
        outputRings[(size_t) c]->write (scratch[(size_t) c].data(), k);

    return k;
}

} // namespace cmn
