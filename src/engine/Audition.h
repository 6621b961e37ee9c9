#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <span>

namespace vyr
{

/** Records the dry input once and then plays it in place of the input, at the audio device's rate. */
class Audition
{
public:
    enum class State
    {
        stopped,
        playing,
        recording
    };

    virtual ~Audition() = default;

    // While no audio runs.
    virtual void prepareToPlay (int blockSize, double sampleRate) = 0;
    virtual void releaseResources() = 0;

    // Audio thread. A long block comes in pieces, each with its offset in the block.
    virtual State getState() const noexcept = 0;
    virtual void renderPlayback (juce::AudioBuffer<float>& piece, int offset) = 0;
    virtual void recordBlock (const float* left, const float* right, int numSamples, int offset) = 0;

    /** The mono signal that enters the chain, for a meter. */
    virtual void pushLevel (std::span<const float> samples) = 0;
};

} // namespace vyr
