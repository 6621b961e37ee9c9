#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

namespace cmn
{

/** Whether what a sound file's header claims is fit to be read.

    Without a limit on the rate, a limit on the duration would bound nothing; and JUCE's WAV and AIFF readers loop for
    ever on a frame of more than a few kilobytes.
*/
inline bool hasPlausibleFormat (const juce::AudioFormatReader& reader) noexcept
{
    constexpr auto highestRate = 768000.0;
    constexpr auto mostChannels = 64u;

    return reader.sampleRate > 0.0 && reader.sampleRate <= highestRate && reader.numChannels >= 1
           && reader.numChannels <= mostChannels;
}

} // namespace cmn
