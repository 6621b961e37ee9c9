#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace cmn
{

/** Converts a backing track from its own rate to the device's: linear interpolation behind a second-order low-pass
    at half the lower rate, redesigned whenever the ratio changes. The ratio may be set from any thread.

    A device change may prepare or release it while the stretcher's worker still pulls. Unprepared it gives
    silence, and a pull or a flush touches the resampler only under a lock that is held for one block at most; the
    device thread prepares and releases it outside that lock, since its input's stages wait for the worker.
*/
class AudioDataResampler : public juce::AudioSource
{
public:
    /** The input is not owned. */
    AudioDataResampler (juce::AudioSource* input, int channels) : resampler (input, false, channels) {}

    /** Source samples per output sample; a negative ratio is 0. */
    void setResamplingRatio (double ratio) { resampler.setResamplingRatio (std::max (0.0, ratio)); }

    /** Sized for the larger of the device's blocks and the stretcher's pulls: growing later would drop what had
        wrapped round its buffer. */
    void prepareToPlay (int samplesPerBlock, double sampleRate) override
    {
        setPrepared (false);
        resampler.prepareToPlay (std::max (samplesPerBlock, largestPull), sampleRate);
        setPrepared (true);
    }

    void releaseResources() override
    {
        setPrepared (false);
        resampler.releaseResources();
    }

    void getNextAudioBlock (const juce::AudioSourceChannelInfo& info) override
    {
        const juce::ScopedLock sl (lock);
        if (prepared)
            resampler.getNextAudioBlock (info);
        else
            info.clearActiveBufferRegion();
    }

    void flushBuffers()
    {
        const juce::ScopedLock sl (lock);
        if (prepared)
            resampler.flushBuffers();
    }

    static constexpr int largestPull = 4096;

private:
    void setPrepared (bool isPrepared)
    {
        const juce::ScopedLock sl (lock);
        prepared = isPrepared;
    }

    juce::CriticalSection lock;
    juce::ResamplingAudioSource resampler;
    bool prepared = false;

    JUCE_DECLARE_NON_COPYABLE (AudioDataResampler)
};

} // namespace cmn
