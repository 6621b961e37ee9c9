#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

namespace test
{

/** All of a file's samples, recognised by its content as JUCE's basic formats read it; empty when none does. */
inline juce::AudioBuffer<float> readAudioFile (const juce::File& file)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    // By its content, as a temporary file has no telling extension.
    const std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file.createInputStream()));

    if (reader == nullptr)
        return {};

    juce::AudioBuffer<float> content ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&content, 0, content.getNumSamples(), 0, true, true);
    return content;
}

} // namespace test
