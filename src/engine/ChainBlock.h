#pragma once

#include "models/CopySamples.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace vyr
{

/** One block of audio on its way through a chain. Each output may be the same array as its input. */
struct ChainBlock
{
    const juce::MidiBuffer& midi;
    const float* inLeft;
    const float* inRight;

    /** The mono input of the whole chain, which every element receives unchanged. */
    const float* inMono;

    float* outLeft;
    float* outRight;
    int numSamples;

    /** The block for the element that follows: it works on this block's output. */
    ChainBlock inPlace() const noexcept { return { midi, outLeft, outRight, inMono, outLeft, outRight, numSamples }; }

    /** The same input, with the output going to two channels of a buffer. */
    ChainBlock into (juce::AudioBuffer<float>& buffer) const noexcept
    {
        jassert (numSamples <= buffer.getNumSamples());
        return { midi, inLeft, inRight, inMono, buffer.getWritePointer (0), buffer.getWritePointer (1), numSamples };
    }

    void passThrough() const noexcept
    {
        copySamples (inLeft, outLeft, numSamples);
        copySamples (inRight, outRight, numSamples);
    }
};

} // namespace vyr
