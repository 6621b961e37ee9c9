#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace cmn
{

/** Converts a backing track from its own rate to the device's: linear interpolation behind a second-order low-pass
    at half the lower rate, redesigned whenever the ratio changes. The ratio may be set from any thread. */
class AudioDataResampler : public juce::ResamplingAudioSource
{
public:
    /** The input is not owned. */
    AudioDataResampler (juce::AudioSource* input, int channels) : ResamplingAudioSource (input, false, channels) {}

    /** Source samples per output sample; a negative ratio is 0. */
    void setResamplingRatio (double ratio) { ResamplingAudioSource::setResamplingRatio (std::max (0.0, ratio)); }
};

} // namespace cmn
