#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

namespace cmn
{

inline constexpr auto mostChannels = 64u;

/** Whether what a sound file's header claims is fit to be read.

    Without a limit on the rate, a limit on the duration would bound nothing; and JUCE's WAV and AIFF readers loop for
    ever on a frame of more than a few kilobytes. JUCE reads floating-point samples of any other size than 32 bits as
    whole numbers, whose bits then pass for floats of any size.
*/
inline bool hasPlausibleFormat (const juce::AudioFormatReader& reader) noexcept
{
    constexpr auto highestRate = 768000.0;

    return reader.sampleRate > 0.0 && reader.sampleRate <= highestRate && reader.numChannels >= 1
           && reader.numChannels <= mostChannels && (! reader.usesFloatingPointData || reader.bitsPerSample == 32);
}

/** False for a WAV stream whose format chunks state more channels than hasPlausibleFormat takes; other streams pass.
    JUCE's WAV reader names every channel as it opens a file, with channel types beyond their enumeration once there
    are more than 127. Reads from the stream's position and goes back there. */
bool statesPlausibleChannels (juce::InputStream&);

/** A reader for the stream when its header states a plausible format, else null. */
std::unique_ptr<juce::AudioFormatReader> openPlausibleReader (juce::AudioFormatManager&,
                                                              std::unique_ptr<juce::InputStream>);
std::unique_ptr<juce::AudioFormatReader> openPlausibleReader (juce::AudioFormatManager&, const juce::File&);

} // namespace cmn
