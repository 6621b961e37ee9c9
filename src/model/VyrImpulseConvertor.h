#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <functional>

namespace vyr
{

/** How a conversion reports and is stopped. */
struct ImpulseConversionProgress
{
    std::function<bool()> shouldStop = [] { return false; };

    /** 0 to 1 while encoding. */
    std::function<void (double)> setProgress = [] (double) {};
};

/** Turns an audio file into what an impulse slot holds: the first two channels at 44.1 kHz, with their attack and
    length kept, encoded as FLAC (or WAV where FLAC cannot take the depth) behind a header with a gain that keeps the
    convolved level in bounds.

    Any thread but the audio thread. The callbacks run on the calling thread.
*/
struct VyrImpulseConvertor
{
    static constexpr double libraryRate = 44100.0;
    static constexpr double longestSeconds = 10.0;
    static constexpr juce::int64 mostFrames = 960000;
    static constexpr int framesPerChunk = 16384;
    static constexpr int resamplerTaps = 96;
    static constexpr double resamplerCutoff = 1.0 - 2.6 / resamplerTaps;

    using Progress = ImpulseConversionProgress;

    /** Empty when the file will do, else the message for the user, translated. */
    static juce::String checkFile (const juce::File&);

    /** The slot's bytes; none when the file cannot be read, the work is stopped or encoding fails. */
    static juce::MemoryBlock convert (const juce::File&, const Progress& = {});

    /** The frames at the library rate: round (frames x 44100 / rate), the first at the same instant as the input's
        first. */
    static juce::AudioBuffer<float> convertRate (const juce::AudioBuffer<float>&, int numChannels, double rate);

    /** Half of 1 / the norm of channel 0, and never above 0.5. */
    static float computeGain (const juce::AudioBuffer<float>&);
};

} // namespace vyr
