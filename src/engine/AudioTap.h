#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace vyr
{

/** Where the recorder and the looper get the signal from, at the audio device's rate. */
class AudioTap
{
public:
    /** The numbers are also bits of the recorder's source mask. */
    enum class Stage
    {
        rhythm = 0x1,       ///< The rhythm player's output.
        backingTrack = 0x2, ///< The backing-track player's output.
        input = 0x10000,    ///< After the input gain.
        output = 0x80000    ///< As it leaves the processor. A tap may change it.
    };

    virtual ~AudioTap() = default;

    /** Audio thread, with two channels. A long block comes in pieces, each with its offset in the block. */
    virtual void tap (juce::AudioBuffer<float>& piece, Stage, int offset) = 0;
};

} // namespace vyr
