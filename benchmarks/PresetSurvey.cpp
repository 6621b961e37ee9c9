/*  Plays every factory preset on a phrase of real playing and prints how each one comes out: its loudness, its
    peaks, its top octaves and how quiet it falls once the playing stops.

        vorda-preset-survey [--input DI.wav] [--touch player] [--rate 48000] [--peak -8.6] [--noise -66]
                            [--presets FILE]

    The phrase is the built-in plucked-string one unless a dry DI is given, played evenly or with a player's touch,
    which plays all but its accents more lightly, as on a real DI; either is scaled to the peak, in dBFS,
    and given to the engine at the rate. White noise at the given RMS level, in dBFS, is added to all of it, as a
    pickup and its cable bring. After the last note has died, sixteen seconds of that noise alone follow. The built-in
    phrase has died where it stays under -70 dBFS; a DI brings its own hiss, and has died where its level over 10 ms
    stays within 3 dB of that of its last 0.2 s. A DI that ends above -60 dBFS is warned of. A text file in the
    factory presets' format takes the place of the built-in ones.

    Each preset plays the phrase without the noise to find where its own output has died, echoes and reverbs and
    all ("died", in seconds), and the gap is the level of the noisy take 0.5 s after that, also as how far it lies
    under the playing; where the output never dies, 0.5 s after the last note. "short" and "worst" are how far the
    noisy take through the preset's noise reducers falls under the same preset with them switched off, on the DI
    both with and without the noise, whichever is lower, in 10 ms windows where the DI stands at or above -50 dBFS:
    the mean over those windows and the most in any one. Taking the hiss away does not count, only playing that a
    reducer ate. The last line gives the loudest gap, the least
    distance under the playing and the largest shortfalls. A take is judged as the factory presets' tests judge the
    built-in phrase: every gap under -60 dBFS and 30 dB under its playing, a mean shortfall within 0.5 dB and none
    over 3 dB in any window.
*/

#include "PresetText.h"
#include "support/FactoryPresets.h"
#include "support/HeadlessEngine.h"
#include "support/PlayedPhrase.h"
#include "support/PlayingFigures.h"
#include "support/RealTakes.h"
#include "support/TemporaryHome.h"

#include <cstdio>
#include <iostream>

namespace
{

using namespace test;

// Long enough for the longest tail of a factory preset to die: an 8 s hall behind an echo fed back at 60 %.
constexpr auto tailSeconds = 16.0;

/** A DI that ends above this, in dBFS, may not have died by its end. */
constexpr auto loudestEndDb = -60.0;

struct Options
{
    juce::File input;
    juce::File presets;
    test::Touch touch = test::Touch::even;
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
        else if (name == "--touch" && value != "even" && value != "player")
            throw std::runtime_error ("--touch is even or player");
        else if (name == "--touch")
            options.touch = value == "player" ? test::Touch::player : test::Touch::even;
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

/** Where a DI's last note has died against its own noise floor, warning of one that may not have died. */
int findDiDied (Samples samples, double rate)
{
    if (const auto floorDb = takeFloorDb (samples, rate); floorDb > loudestEndDb)
        std::fprintf (stderr, "Warning: the DI ends at %.1f dBFS, above %.1f, and may not have died by its end\n",
                      floorDb, loudestEndDb);

    return findTakeDied (samples, rate);
}

/** The dry playing up to where its last note has died, and the silence that follows. */
PlayedPhrase makeInput (const Options& options)
{
    const auto isDi = options.input != juce::File();
    auto phrase = isDi ? PlayedPhrase { readTake (options.input, options.rate), 0 }
                       : playPhrase (1.0f, options.rate, options.touch);
    phrase.samples = withPeak (std::move (phrase.samples), options.peakDb);
    phrase.lastNoteDied = isDi ? findDiDied (phrase.samples, options.rate) : findLastNoteDied (phrase.samples);
    phrase.samples.resize (static_cast<size_t> (phrase.lastNoteDied + juce::roundToInt (tailSeconds * options.rate)));
    return phrase;
}

Signal withNoise (Signal samples, double levelDb)
{
    std::ranges::transform (samples, hiss (levelDb, static_cast<int> (samples.size())), samples.begin(), std::plus {});
    return samples;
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

struct Figures : PlayingFigures
{
    /** Seconds into the take where the output without noise has died, NaN if it never does; and how far the noise
        reducers take the noisy playing under the clean one, in dB, NaN without noise or reducers.
    */
    double diedSeconds = std::numeric_limits<double>::quiet_NaN(), shortMeanDb = diedSeconds,
           shortWorstDb = diedSeconds;
};

Figures measure (HeadlessEngine& engine, const std::shared_ptr<vyr::VyrPresetData>& preset, const PlayedPhrase& dry,
                 const std::optional<Signal>& noisy)
{
    const auto play = [&] (const std::shared_ptr<vyr::VyrPresetData>& toPlay, const Signal& input)
    {
        // By way of an empty chain, or a preset with the same effects would take over the last one's tails.
        engine.load (vyr::VyrPresetData::createEmpty());
        engine.load (toPlay);
        return engine.play (input);
    };

    const auto rate = engine.sampleRate, gapLength = (gapDelaySeconds + gapSeconds) * rate;
    const auto clean = play (preset, dry.samples);
    const auto playingDb = measurePlaying (clean.left, clean.right, dry.lastNoteDied, rate).playingDb;
    auto died = findOutputDied (clean.left, clean.right, dry.lastNoteDied, playingDb, rate);
    const auto measurable = died >= 0 && died + gapLength < static_cast<double> (dry.samples.size());

    if (! noisy)
    {
        Figures figures { measurePlaying (clean.left, clean.right, dry.lastNoteDied, rate, measurable ? died : -1) };
        figures.diedSeconds = measurable ? died / rate : figures.diedSeconds;
        return figures;
    }

    const auto sound = play (preset, *noisy);
    Figures figures { measurePlaying (sound.left, sound.right, dry.lastNoteDied, rate, measurable ? died : -1) };
    figures.diedSeconds = measurable ? died / rate : figures.diedSeconds;
    const auto hasNoiseReducer =
        std::ranges::any_of (preset->getEffects().getItems (true), [] (const auto& effect)
                             { return effect->getTypeId() == vyr::EffectTypeId::noiseReduction; });

    if (hasNoiseReducer)
    {
        const auto without = withoutNoiseReducers (*preset);
        const auto reference = play (without, dry.samples), bypassed = play (without, *noisy);
        const auto shortfall =
            shortfallOfPlaying (dry.samples, { reference.left, reference.right }, { bypassed.left, bypassed.right },
                                { sound.left, sound.right }, static_cast<size_t> (dry.lastNoteDied), rate);
        figures.shortMeanDb = shortfall.meanDb;
        figures.shortWorstDb = shortfall.worstDb;
    }

    return figures;
}

/** Of the figures that were measured. */
double median (std::vector<double> values)
{
    std::erase_if (values, [] (double value) { return std::isnan (value); });

    if (values.empty())
        return std::numeric_limits<double>::quiet_NaN();

    std::ranges::sort (values);
    const auto middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

void printRow (const std::string& name, const Figures& figures)
{
    std::printf ("%-22s %7.1f %7.1f %7.1f %7.1f %7.1f %7.1f %7.2f %7.1f %7.1f %7.2f %7.2f\n", name.c_str(),
                 figures.loudness, figures.leftPeakDb, figures.rightPeakDb, figures.octave4kDb, figures.octave8kDb,
                 figures.playingDb, figures.diedSeconds, figures.gapDb, figures.playingDb - figures.gapDb,
                 figures.shortMeanDb, figures.shortWorstDb);
}

void survey (const Options& options)
{
    const auto input = makeInput (options);
    const auto noisy = options.noiseDb ? std::optional (withNoise (input.samples, *options.noiseDb)) : std::nullopt;
    const auto presets = loadPresets (options);
    HeadlessEngine engine (options.rate, 256);

    std::printf ("Input: %s, peak %.1f dBFS, RMS %.1f dBFS, last note dies at %.2f s, noise %s\n",
                 options.input != juce::File()          ? options.input.getFileName().toRawUTF8()
                 : options.touch == test::Touch::player ? "plucked-string phrase with a player's touch"
                                                        : "plucked-string phrase",
                 peakDb (Samples (input.samples).first (static_cast<size_t> (input.lastNoteDied))),
                 rmsDb (Samples (input.samples).first (static_cast<size_t> (input.lastNoteDied))),
                 input.lastNoteDied / options.rate,
                 options.noiseDb ? juce::String (*options.noiseDb, 1).toRawUTF8() : "none");
    std::printf ("%-22s %7s %7s %7s %7s %7s %7s %7s %7s %7s %7s %7s\n", "preset", "LUFS", "peak L", "peak R", "4-8k",
                 "8-16k", "playing", "died", "gap", "under", "short", "worst");

    std::vector<Figures> all;
    auto lowestAmpOctave4kDb = std::numeric_limits<double>::infinity(), highestAmpOctave4kDb = -lowestAmpOctave4kDb;

    for (const auto& preset : presets)
    {
        all.push_back (measure (engine, preset, input, noisy));
        printRow (preset->getName().toStdString(), all.back());
        std::fflush (stdout);

        if (hasAmplifier (*preset))
        {
            lowestAmpOctave4kDb = std::min (lowestAmpOctave4kDb, all.back().octave4kDb);
            highestAmpOctave4kDb = std::max (highestAmpOctave4kDb, all.back().octave4kDb);
        }
    }

    const auto medianOf = [&] (double Figures::*figure)
    {
        std::vector<double> values;
        std::ranges::transform (all, std::back_inserter (values), [&] (const Figures& f) { return f.*figure; });
        return median (values);
    };

    Figures medians;

    for (const auto figure : std::initializer_list<double Figures::*> {
             &Figures::loudness, &Figures::playingDb, &Figures::octave4kDb, &Figures::octave8kDb, &Figures::leftPeakDb,
             &Figures::rightPeakDb, &Figures::diedSeconds, &Figures::gapDb, &Figures::shortMeanDb,
             &Figures::shortWorstDb })
        medians.*figure = medianOf (figure);

    printRow ("median", medians);

    const auto [quietest, loudest] = std::ranges::minmax (all, {}, &Figures::loudness);
    const auto highest =
        std::ranges::max (all, {}, [] (const Figures& f) { return std::max (f.leftPeakDb, f.rightPeakDb); });
    const auto overFullScale =
        std::ranges::count_if (all, [] (const Figures& f) { return std::max (f.leftPeakDb, f.rightPeakDb) > -0.5; });

    std::printf ("Loudness %.1f to %.1f LUFS, at most %.1f LU from the median; highest peak %.1f dBFS, %d over "
                 "-0.5 dBFS; the amplifiers' 4-8 kHz octave %.1f to %.1f dB\n",
                 quietest.loudness, loudest.loudness,
                 std::max (medians.loudness - quietest.loudness, loudest.loudness - medians.loudness),
                 std::max (highest.leftPeakDb, highest.rightPeakDb), static_cast<int> (overFullScale),
                 lowestAmpOctave4kDb, highestAmpOctave4kDb);

    // A preset whose output never dies has its gap measured 0.5 s after the last note, and counts all the same.
    auto loudestGapDb = -std::numeric_limits<double>::infinity(), leastUnderDb = -loudestGapDb, largestShortDb = 0.0,
         worstShortDb = 0.0;
    auto neverDied = 0;

    for (const auto& figures : all)
    {
        neverDied += std::isnan (figures.diedSeconds) ? 1 : 0;
        loudestGapDb = std::max (loudestGapDb, figures.gapDb);
        leastUnderDb = std::min (leastUnderDb, figures.playingDb - figures.gapDb);

        if (! std::isnan (figures.shortMeanDb))
        {
            largestShortDb = std::max (largestShortDb, figures.shortMeanDb);
            worstShortDb = std::max (worstShortDb, figures.shortWorstDb);
        }
    }

    std::printf ("Gaps at most %.1f dBFS and at least %.1f dB under the playing, %d never dying and measured after the "
                 "last note; the noise reducers take the playing down by at most %.2f dB on average, %.2f dB in a "
                 "window\n",
                 loudestGapDb, leastUnderDb, neverDied, largestShortDb, worstShortDb);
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
