/*  Plays every factory preset on a phrase of real playing and prints how each one comes out: its loudness, its
    peaks, its top octaves and how quiet it falls once the playing stops.

        vorda-preset-survey [--input DI.wav] [--rate 48000] [--peak -8.6] [--noise -66] [--presets FILE]

    The phrase is the built-in plucked-string one unless a dry DI is given; either is scaled to the peak, in dBFS,
    and given to the engine at the rate. White noise at the given RMS level, in dBFS, is added to all of it, as a
    pickup and its cable bring. After the last note has died (the dry phrase stays under -70 dBFS), three seconds
    of that noise alone follow. A text file in the factory presets' format takes the place of the built-in ones.
*/

#include "PresetText.h"
#include "dsp/AccuracyResampler.h"
#include "support/AudioFiles.h"
#include "support/FactoryPresets.h"
#include "support/HeadlessEngine.h"
#include "support/Loudness.h"
#include "support/PlayedPhrase.h"
#include "support/TemporaryHome.h"

#include <cstdio>
#include <iostream>

namespace
{

using namespace test;

constexpr auto tailSeconds = 3.0, gapDelaySeconds = 0.5, gapSeconds = 0.2;

struct Options
{
    juce::File input;
    juce::File presets;
    double rate = 48000.0;
    double peakDb = -8.6;
    std::optional<double> noiseDb;
};

Options readOptions (const juce::StringArray& arguments)
{
    Options options;

    for (int i = 1; i < arguments.size(); i += 2)
    {
        const auto& name = arguments[i];

        if (i + 1 >= arguments.size())
            throw std::runtime_error (name.toStdString() + " wants a value");

        const auto& value = arguments[i + 1];

        if (name == "--input")
            options.input = juce::File::getCurrentWorkingDirectory().getChildFile (value);
        else if (name == "--presets")
            options.presets = juce::File::getCurrentWorkingDirectory().getChildFile (value);
        else if (name == "--rate")
            options.rate = value.getDoubleValue();
        else if (name == "--peak")
            options.peakDb = value.getDoubleValue();
        else if (name == "--noise")
            options.noiseDb = value.getDoubleValue();
        else
            throw std::runtime_error ("Unknown option " + name.toStdString());
    }

    if (options.rate < 32000.0 || options.rate > 384000.0)
        throw std::runtime_error ("The rate must lie between 32 and 384 kHz");

    return options;
}

/** The first channel of a file, at the given rate. */
Signal readDi (const juce::File& file, double rate)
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

Signal withPeak (Signal samples, double peakDb)
{
    const auto peak = std::pow (10.0, peakDb / 20.0) / std::pow (10.0, test::peakDb (samples) / 20.0);

    for (auto& sample : samples)
        sample = static_cast<float> (sample * peak);

    return samples;
}

/** The dry playing up to where its last note has died, and the tail that follows. */
PlayedPhrase makeInput (const Options& options)
{
    auto phrase = options.input == juce::File() ? playPhrase (1.0f, options.rate)
                                                : PlayedPhrase { readDi (options.input, options.rate), 0 };
    phrase.samples = withPeak (std::move (phrase.samples), options.peakDb);
    phrase.lastNoteDied = findLastNoteDied (phrase.samples);
    phrase.samples.resize (static_cast<size_t> (phrase.lastNoteDied + juce::roundToInt (tailSeconds * options.rate)));

    if (options.noiseDb.has_value())
    {
        // Evenly distributed noise has an RMS level of its amplitude over the root of three.
        const auto amplitude = static_cast<float> (std::sqrt (3.0) * std::pow (10.0, *options.noiseDb / 20.0));
        const auto hiss = noise (amplitude, static_cast<int> (phrase.samples.size()), 7);
        std::ranges::transform (phrase.samples, hiss, phrase.samples.begin(), std::plus {});
    }

    return phrase;
}

std::vector<std::shared_ptr<vyr::VyrPresetData>> loadPresets (const Options& options)
{
    if (options.presets != juce::File())
        return vyr::parsePresetText (options.presets.loadFileAsString(), getCatalogue());

    std::vector<std::shared_ptr<vyr::VyrPresetData>> presets;

    for (int cell = 0; cell < res::factoryPresets.size; ++cell)
        presets.push_back (loadFactoryPreset (cell));

    return presets;
}

/** The RMS level in dBFS of both channels together over a stretch of samples. */
double levelDb (const StereoSignal& sound, size_t start, size_t length)
{
    const auto of = [&] (const Signal& channel)
    { return std::pow (10.0, rmsDb (Samples (channel).subspan (start, length)) / 10.0); };
    return 10.0 * std::log10 ((of (sound.left) + of (sound.right)) / 2.0 + 1.0e-30);
}

struct Figures
{
    double loudness, leftPeak, rightPeak, octave4k, octave8k, playing, gap, under;
};

Figures measure (const StereoSignal& sound, const PlayedPhrase& input, double rate)
{
    const auto played = static_cast<size_t> (input.lastNoteDied);
    const auto gapStart = played + static_cast<size_t> (gapDelaySeconds * rate);
    const auto left = Samples (sound.left).first (played), right = Samples (sound.right).first (played);
    const auto octaves = octaveLevelsDb (left, right, rate);
    const auto playing = levelDb (sound, 0, played);
    const auto gap = levelDb (sound, gapStart, static_cast<size_t> (gapSeconds * rate));

    return { integratedLoudness (left, right, rate),
             peakDb (sound.left),
             peakDb (sound.right),
             octaves[numOctaves - 2],
             octaves[numOctaves - 1],
             playing,
             gap,
             playing - gap };
}

double median (std::vector<double> values)
{
    std::ranges::sort (values);
    const auto middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

void printRow (const std::string& name, const Figures& figures)
{
    std::printf ("%-22s %7.1f %7.1f %7.1f %7.1f %7.1f %7.1f %7.1f %7.1f\n", name.c_str(), figures.loudness,
                 figures.leftPeak, figures.rightPeak, figures.octave4k, figures.octave8k, figures.playing, figures.gap,
                 figures.under);
}

void survey (const Options& options)
{
    const auto input = makeInput (options);
    const auto presets = loadPresets (options);
    HeadlessEngine engine (options.rate, 256);

    std::printf ("Input: %s, peak %.1f dBFS, RMS %.1f dBFS, last note dies at %.2f s, noise %s\n",
                 options.input == juce::File() ? "plucked-string phrase" : options.input.getFileName().toRawUTF8(),
                 peakDb (Samples (input.samples).first (static_cast<size_t> (input.lastNoteDied))),
                 rmsDb (Samples (input.samples).first (static_cast<size_t> (input.lastNoteDied))),
                 input.lastNoteDied / options.rate,
                 options.noiseDb ? juce::String (*options.noiseDb, 1).toRawUTF8() : "none");
    std::printf ("%-22s %7s %7s %7s %7s %7s %7s %7s %7s\n", "preset", "LUFS", "peak L", "peak R", "4-8k", "8-16k",
                 "playing", "gap", "under");

    std::vector<Figures> all;

    for (const auto& preset : presets)
    {
        // By way of an empty chain, or a preset with the same effects would take over the last one's tails.
        engine.load (vyr::VyrPresetData::createEmpty());
        engine.load (preset);
        all.push_back (measure (engine.play (input.samples), input, options.rate));
        printRow (preset->getName().toStdString(), all.back());
        std::fflush (stdout);
    }

    const auto medianOf = [&] (double Figures::*figure)
    {
        std::vector<double> values;
        std::ranges::transform (all, std::back_inserter (values), [&] (const Figures& f) { return f.*figure; });
        return median (values);
    };

    printRow ("median",
              Figures { medianOf (&Figures::loudness), medianOf (&Figures::leftPeak), medianOf (&Figures::rightPeak),
                        medianOf (&Figures::octave4k), medianOf (&Figures::octave8k), medianOf (&Figures::playing),
                        medianOf (&Figures::gap), medianOf (&Figures::under) });
}

} // namespace

int main (int argc, char** argv)
{
    const test::TemporaryHome home;
    const juce::ScopedJuceInitialiser_GUI juceRuntime;

    try
    {
        survey (readOptions (juce::StringArray (argv, argc)));
        return EXIT_SUCCESS;
    }
    catch (const std::exception& error)
    {
        std::cerr << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
