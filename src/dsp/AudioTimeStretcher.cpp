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

    // Primed from wherever the input stands; the owner's restart aligns it with a play position.
    prime (0);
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

int AudioTimeStretcher::getPreRollFrames() const noexcept
{
    return int (engine->getFftSize() / 2);
}

void AudioTimeStretcher::prime (int preRoll)
{
    const juce::ScopedLock engineHeld (engineLock);
    const juce::ScopedLock outputHeld (outputLock);

    // Input p frames after the first one fed comes out near (p - N/2) * ratio + N/2: the output that belongs before
    // the play position is dropped, or, when less pre-roll was there than that, silence is put before it.
    const double ratio = engine->getTimeRatio(), half = double (engine->getFftSize() / 2);
    const auto early = int (std::lrint (half - ratio * (half - double (preRoll))));

    if (early > 0)
    {
        fillEngine (early);
        for (int dropped = 0; dropped < early;)
            dropped += engine->read (scratchPointers.data(), std::min (early - dropped, outputCapacity));
    }
    else if (early < 0)
    {
        for (auto& ring : outputRings)
        {
            std::fill_n (scratch.front().data(), std::min (-early, outputCapacity), 0.0f);
            ring->write (scratch.front().data(), std::min (-early, outputCapacity));
        }
    }

    fillEngine (primeFrames());
    transfer (std::min (primeFrames(), freeSpace()));
}

void AudioTimeStretcher::restart (const std::function<int (int)>& repositionInput)
{
    // The worker pulls only while it holds the engine: a pull between the move and the reset would skip input.
    const juce::ScopedLock engineHeld (engineLock);
    const int preRoll = std::clamp (repositionInput (getPreRollFrames()), 0, getPreRollFrames());
    const juce::ScopedLock outputHeld (outputLock);
    engine->restart();
    for (auto& ring : outputRings)
        ring->reset();
    prime (preRoll);
}

int AudioTimeStretcher::read (const juce::AudioSourceChannelInfo& info) noexcept
{
    info.clearActiveBufferRegion();

    // A restart holds the rings while it primes them: this block is silent rather than late.
    const juce::ScopedTryLock sl (outputLock);
    if (! sl.isLocked())
        return 0;

    // The worker may be between the rings of one transfer: only what every ring holds is whole.
    int frames = info.numSamples;
    for (const auto& ring : outputRings)
        frames = std::min (frames, ring->getNumReadable());

    const int copied = std::min (channels, info.buffer->getNumChannels());

    for (int c = 0; c < copied; ++c)
        outputRings[(size_t) c]->read (info.buffer->getWritePointer (c, info.startSample), frames);

    return frames;
}

int AudioTimeStretcher::readable() const noexcept
{
    int frames = outputCapacity;
    for (const auto& ring : outputRings)
        frames = std::min (frames, ring->getNumReadable());
    return frames;
}

int AudioTimeStretcher::freeSpace() const noexcept
{
    int frames = outputCapacity;
    for (const auto& ring : outputRings)
        frames = std::min (frames, ring->getNumWritable());
    return frames;
}

int AudioTimeStretcher::useTimeSlice()
{
    const int space = freeSpace();
    const juce::ScopedTryLock engineHeld (engineLock);

    if (space <= 0 || ! engineHeld.isLocked())
        return busyMilliseconds;

    // The rings pass from this thread to the audio thread without a lock: only a restart, which holds the engine
    // too, keeps the audio thread out of them.
    fillEngine (space);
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
