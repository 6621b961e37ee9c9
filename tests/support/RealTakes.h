#pragma once

#include "dsp/AccuracyResampler.h"
#include "support/PlayingFigures.h"

#include <juce_audio_formats/juce_audio_formats.h>

/** Real playing from files: dry DI takes, read at the engine's rate and scaled to the peak that the presets are
    voiced for.
*/
namespace test
{

/** Debian's electric-guitar takes, which `scripts/setup` installs with the sonic-pi-samples package. */
inline const juce::File realTakesFolder ("/usr/share/sonic-pi/samples");
inline constexpr const char* realTakeNames[] { "guit_e_fifths.flac", "guit_e_slide.flac", "guit_em9.flac",
                                               "guit_harmonics.flac" };

/** The first channel of a file, at the given rate. Throws when the file cannot be read or converted. */
inline Signal readTake (const juce::File& file, double rate)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));

    if (reader == nullptr)
        throw std::runtime_error ("Cannot read " + file.getFullPathName().toStdString());

    juce::AudioBuffer<float> content (static_cast<int> (reader->numChannels),
                                      static_cast<int> (reader->lengthInSamples));
    reader->read (&content, 0, content.getNumSamples(), 0, true, true);
    Signal samples (content.getReadPointer (0), content.getReadPointer (0) + content.getNumSamples());

    if (reader->sampleRate == rate)
        return samples;

    const auto ratio = rate / reader->sampleRate;
    samples.resize (samples.size() + 4096);
    Signal converted (static_cast<size_t> (static_cast<double> (samples.size()) * ratio) + 16);
    cmn::AccuracyResampler resampler (SRC_SINC_BEST_QUALITY);
    const auto done = resampler.process (samples.data(), converted.data(), static_cast<int> (samples.size()), ratio,
                                         static_cast<int> (converted.size()));

    if (resampler.getError() != 0)
        throw std::runtime_error ("Cannot resample " + file.getFullPathName().toStdString());

    converted.resize (static_cast<size_t> (done.produced));
    return converted;
}

inline Signal withPeak (Signal samples, double peakDb)
{
    const auto peak = std::pow (10.0, peakDb / 20.0) / std::pow (10.0, test::peakDb (samples) / 20.0);

    for (auto& sample : samples)
        sample = static_cast<float> (sample * peak);

    return samples;
}

/** A DI's own noise floor is read over its last stretch; its last note has died once it stays within 3 dB of it. */
inline constexpr double takeFloorSeconds = 0.2, overTakeFloorDb = 3.0;

/** The level of a DI's noise floor, in dBFS RMS. */
inline double takeFloorDb (Samples samples, double rate)
{
    return rmsDb (samples.last (std::min (samples.size(), static_cast<size_t> (takeFloorSeconds * rate))));
}

/** Where a DI's last note has died against its own noise floor. */
inline int findTakeDied (Samples samples, double rate)
{
    const auto floorDb = takeFloorDb (samples, rate);
    const auto levels = windowLevelsDb (samples, samples, rate);
    const auto last =
        std::find_if (levels.rbegin(), levels.rend(), [=] (double level) { return level > floorDb + overTakeFloorDb; });
    return static_cast<int> (static_cast<double> (levels.rend() - last) * std::lround (windowSeconds * rate));
}

} // namespace test
