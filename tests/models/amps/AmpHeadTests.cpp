#include "models/amps/ClipperBank.h"
#include "models/amps/VyrAmpModelBase.h"
#include "support/FactoryPresets.h"
#include "support/HeadlessEngine.h"
#include "support/Loudness.h"
#include "support/ModelPlayer.h"
#include "support/PlayedPhrase.h"
#include "support/Presets.h"

#include <gtest/gtest.h>

#include <random>

namespace vyr
{
namespace
{

using namespace test;
using Id = EffectTypeId;

constexpr Id catalogueHeads[] { Id::ampCstClean,    Id::ampPvNum,    Id::ampComet,
                                Id::ampBogdan,      Id::ampPantera,  Id::ampFourteenBlue,
                                Id::ampFourteenRed, Id::ampFourteen, Id::ampMegaBlackface };

/** Low enough for every head to stay linear. */
constexpr float whisper = 1.0e-4f;

std::string nameOf (Id id)
{
    return std::ranges::find (getModelTable(), id, &ModelEntry::typeId)->className;
}

double distortionPercent (Id id, const ModelPlayer::Steps& steps = {}, float amplitude = 0.1f)
{
    return 100.0 * std::pow (10.0, thdDb (ModelPlayer (id, steps).playSine (220.0, amplitude), 220.0) / 20.0);
}

Signal playChord (Id id, const ModelPlayer::Steps& steps = {})
{
    return ModelPlayer (id, steps).play (strum (0.251f, 44100));
}

TEST (AmpHead, TheCleanHeadIsCleanAndTheOthersDistortMoreWithGain)
{
    EXPECT_LT (distortionPercent (Id::ampCstClean), 3.0);

    for (const auto id : { Id::ampPvNum, Id::ampComet, Id::ampMegaBlackface })
        EXPECT_GT (distortionPercent (id), 15.0) << nameOf (id);

    // A note played lightly, which a high-gain head at noon has not yet driven as far as it goes.
    constexpr auto light = 0.03f;

    for (const auto id : catalogueHeads)
    {
        const auto atNoon = distortionPercent (id, {}, light);
        EXPECT_LT (distortionPercent (id, { { AmpRow::gain, 20 } }, light), 0.7 * atNoon) << nameOf (id);
        EXPECT_GT (distortionPercent (id, { { AmpRow::gain, 100 } }, light), atNoon + 1.0) << nameOf (id);
    }
}

TEST (AmpHead, PlaysAChordAtAUsableLevelThatMasterAndLevelSet)
{
    for (const auto id : catalogueHeads)
    {
        SCOPED_TRACE (nameOf (id));
        const auto level = rmsDb (playChord (id));

        // The clean head keeps a chord's peaks short of its last clip, which leaves it quieter than the others.
        EXPECT_GT (level, -32.0);
        EXPECT_LT (level, -10.0);
        EXPECT_LT (rmsDb (playChord (id, { { AmpRow::master, 25 } })), level - 9.0);
        EXPECT_GT (rmsDb (playChord (id, { { AmpRow::master, 100 } })), level + 4.0);
        EXPECT_NEAR (rmsDb (playChord (id, { { AmpRow::level, 0 } })), level - 20.0, 0.5);
    }
}

TEST (AmpHead, EachToneKnobRaisesItsOwnBand)
{
    constexpr std::pair<int, double> bands[] {
        { AmpRow::bass, 80.0 }, { AmpRow::middle, 500.0 }, { AmpRow::treble, 3000.0 }, { AmpRow::presence, 6000.0 }
    };

    for (const auto& head : getAmpHeads())
    {
        for (const auto& band : bands)
        {
            const auto gainAt = [&] (int step) {
                return ModelPlayer (head.typeId, { { band.first, step } }).measureGainDb (band.second, whisper);
            };

            EXPECT_GT (gainAt (100) - gainAt (0), 3.0) << nameOf (head.typeId) << " at " << band.second << " Hz";
        }
    }
}

/** The most that a head adds off the harmonics of a note in the middle of the neck and of a high E, each at -12 dBFS,
    played through the processor at a device's rate. */
double worstAliasesDb (const std::shared_ptr<VyrEffectInfo>& effect, double deviceRate)
{
    HeadlessEngine engine (deviceRate);
    engine.load (makePreset ({ effect }));
    auto worst = silenceDb;

    for (const auto frequency : { 1500.0, 2637.0 })
    {
        const auto length = juce::roundToInt (1.5 * deviceRate);
        const auto output = engine.play (sine (frequency, 0.25f, length, deviceRate)).left;
        EXPECT_GT (rmsDb (output), -40.0) << "silent at " << frequency << " Hz";
        worst = std::max (worst, offHarmonicDb (skip (output, length / 3), frequency, deviceRate));
    }

    return worst;
}

double worstAliasesDb (Id id, std::initializer_list<std::pair<juce::String, int>> settings, double deviceRate)
{
    const auto effect = makeEffect (id);

    for (const auto& [name, step] : settings)
        for (const auto& param : effect->getParams())
            if (param->getName() == name)
                param->setValue (step);

    return worstAliasesDb (effect, deviceRate);
}

TEST (AmpHead, KeepsAliasesOfItsClippersFarBelowTheNote)
{
    // The same note through the preamp's curve at the plain rate folds its harmonics back far above these figures,
    // which shows that the measure sees aliases where they are.
    for (const auto frequency : { 1500.0, 2637.0 })
    {
        auto clipped = sine (frequency, 0.25f, 44100, 44100.0);

        for (auto& sample : clipped)
            sample = static_cast<float> (ClipperBank::curve (64.0 * sample));

        EXPECT_GT (offHarmonicDb (clipped, frequency, 44100.0), -30.0) << frequency;
    }

    // The most at the defaults and flat out: every head keeps under -70 and -60 dB, with a decibel to spare or more.
    constexpr std::tuple<Id, double, double> heads[] {
        { Id::ampCstClean, -96.0, -61.0 },    { Id::ampPvNum, -77.0, -66.5 },    { Id::ampComet, -77.0, -70.5 },
        { Id::ampBogdan, -79.0, -67.0 },      { Id::ampPantera, -72.5, -62.5 },  { Id::ampFourteenBlue, -74.5, -65.0 },
        { Id::ampFourteenRed, -78.0, -69.0 }, { Id::ampFourteen, -72.0, -61.5 }, { Id::ampMegaBlackface, -75.0, -64.5 },
    };

    for (const auto rate : { 44100.0, 48000.0, 96000.0 })
    {
        for (const auto& [id, atDefaults, flatOut] : heads)
        {
            SCOPED_TRACE (nameOf (id) + " at " + std::to_string (rate));
            EXPECT_LT (worstAliasesDb (id, {}, rate), atDefaults);
            EXPECT_LT (worstAliasesDb (id, { { "Gain", 100 }, { "Master", 100 } }, rate), flatOut);
        }
    }
}

TEST (AmpHead, KeepsAliasesFarBelowTheNoteAtTheSettingsOfTheFactoryPresets)
{
    // The Comet keeps further under at its presets' settings.
    const auto mostFor = [] (Id id) { return id == Id::ampComet ? -71.5 : -70.0; };
    auto headsPlayed = 0;

    for (int cell = 0; cell < static_cast<int> (res::factoryPresets.size); ++cell)
    {
        const auto preset = loadFactoryPreset (cell);

        for (const auto& effect : preset->getEffects().getItems (true))
        {
            if (std::ranges::find (catalogueHeads, effect->getTypeId()) == std::end (catalogueHeads))
                continue;

            ++headsPlayed;

            // Every head runs at 44.1 kHz; at other rates, behind the same resampler as at 48 kHz.
            for (const auto rate : { 44100.0, 48000.0 })
                EXPECT_LT (worstAliasesDb (effect, rate), mostFor (effect->getTypeId()))
                    << preset->getName() << ", " << nameOf (effect->getTypeId()) << " at " << rate;
        }
    }

    EXPECT_GT (headsPlayed, 100);
}

TEST (AmpHead, PlaysTheSameInBlocksOfAnyLength)
{
    // A head works through a block in pieces, its memories carried from one to the next, and its knobs' values
    // worked out for each: blocks of any length, shorter and longer than a piece, play what whole blocks play, but
    // for the memories that its half-band filters round to zero at the end of each.
    const auto input = strum (0.5f, 44100);

    for (const auto id : catalogueHeads)
    {
        const auto whole = ModelPlayer (id, { { AmpRow::gain, 80 } }).play (input);
        constexpr int longestBlock = 300;
        const auto model = createEffect (id, defaultRate);
        model->setCurrentStep (AmpRow::gain, 80);
        model->prepare (defaultRate, longestBlock);
        Signal pieces (input.size());
        std::minstd_rand random (3);

        for (size_t start = 0; start < input.size();)
        {
            const auto length = std::min (input.size() - start, size_t { 1 } + random() % longestBlock);
            const auto* const in = &input[start];
            auto* const out = &pieces[start];
            model->process ({}, &in, &out, static_cast<int> (length));
            start += length;
        }

        auto difference = whole;

        for (size_t i = 0; i < difference.size(); ++i)
            difference[i] -= pieces[i];

        EXPECT_LT (rmsDb (difference), rmsDb (whole) - 120.0) << nameOf (id);
    }
}

TEST (AmpHead, KeepsTheTopOfARealHeadsOutputOnRealPlaying)
{
    // Nine real heads at their direct outputs keep their 4-8 kHz octave 2.4 to 11.9 dB under their loudest on a real
    // DI (median 5.8), and their 8-16 kHz octave 6.9 to 22.6 dB under (median 13.3). A clipped guitar spreads its
    // harmonics' power over the octaves (a hard clip's lose only 3 dB an octave), so a driven head keeps its 4-8 kHz
    // octave within 12 dB of its loudest, as the darkest of those heads does, for the cabinet to shape.
    // A clean head keeps both top octaves of the guitar, and its voicing lifts them.
    const auto phrase = playPhrase (static_cast<float> (std::pow (10.0, -8.6 / 20.0)), defaultRate, Touch::player);
    const auto played = [&] (const Signal& sound)
    {
        const auto notes = Samples (sound).first (static_cast<size_t> (phrase.lastNoteDied));
        const auto octaves = octaveLevelsDb (notes, notes, defaultRate);
        return std::pair { octaves[numOctaves - 2], octaves[numOctaves - 1] };
    };

    const auto guitar = played (phrase.samples);

    for (const auto id : catalogueHeads)
    {
        const auto [octave4kDb, octave8kDb] = played (ModelPlayer (id).play (phrase.samples));

        if (id == Id::ampCstClean)
        {
            EXPECT_GT (octave4kDb, guitar.first) << "the clean head";
            EXPECT_GT (octave8kDb, guitar.second) << "the clean head";
        }
        else
        {
            EXPECT_GT (octave4kDb, -12.0) << nameOf (id);
        }
    }
}

TEST (AmpHead, NoTwoHaveTheSameSpectrum)
{
    // The chord's power in octaves from 86 Hz up, relative to the whole.
    const auto measureOctaves = [] (Id id)
    {
        const auto chord = playChord (id);
        const auto spectrum = spectrumDb (chord);
        std::vector<double> octaves;

        for (size_t from = spectrum.size() / 256; 4 * from < spectrum.size(); from *= 2)
        {
            auto power = 0.0;

            for (auto bin = from; bin < 2 * from; ++bin)
                power += std::pow (10.0, spectrum[bin] / 10.0);

            octaves.push_back (toDb (std::sqrt (power)) - rmsDb (chord));
        }

        return octaves;
    };

    std::map<Id, Signal> seen;

    for (const auto& head : getAmpHeads())
    {
        const auto octaves = measureOctaves (head.typeId);
        const Signal shape (octaves.begin(), octaves.end());

        for (const auto& [other, otherShape] : seen)
            EXPECT_GT (largestDifference (shape, otherShape), 1.0) << nameOf (head.typeId) << ", " << nameOf (other);

        seen[head.typeId] = shape;
    }
}

TEST (AmpHead, StaysFiniteForAnyInputSettingAndRate)
{
    std::mt19937 random (1);

    for (const auto& head : getAmpHeads())
    {
        for (const auto rate : { 22050.0, 44100.0, 192000.0 })
        {
            ModelPlayer player (head.typeId, {}, rate);

            for (int round = 0; round < 4; ++round)
            {
                ASSERT_TRUE (allFinite (player.play (hostileInput (3000)))) << nameOf (head.typeId) << " at " << rate;

                for (int row = -1; row <= AmpRow::count; ++row)
                {
                    const auto highest = player.getModel().getNumSteps (row);
                    player.set ({ { row, std::uniform_int_distribution (-highest / 2, 3 * highest / 2) (random) } });
                }
            }
        }
    }
}

TEST (AmpHead, KeepsTheOutputEqualisersOfItsVoicingTable)
{
    // Rows 41 to 53: the low shelf, three peaks and the high shelf after the power stage, each head's own voicing, at 0
    // dB (so that none runs) in every head but seven.
    using Equaliser = std::array<float, AmpRow::gainFloor - AmpRow::equaliserLowShelf>;
    constexpr Equaliser flat { 40, 0, 240, 0, 7, 1000, 0, 7, 3800, 0, 7, 18000, 0 };
    constexpr std::pair<Id, Equaliser> voiced[] {
        { Id::ampPvNum, { 103, 0, 402, 17, 6, 7672, -24, 14, 6535, 0, 27, 15543, -86 } },
        { Id::ampComet, { 59, -128, 173, 72, 7, 645, -14, 15, 1100, -66, 12, 3546, -61 } },
        { Id::ampBogdan, { 59, -100, 124, 78, 11, 2024, 18, 13, 454, 36, 11, 19475, 90 } },
        { Id::ampPantera, { 16, -52, 520, 66, 13, 1944, 91, 8, 20000, 180, 14, 3550, 119 } },
        { Id::ampFourteenBlue, { 44, -72, 144, 180, 10, 4273, -58, 6, 456, 86, 15, 14604, 137 } },
        { Id::ampFourteenRed, { 386, 158, 93, 114, 4, 8068, 26, 15, 2517, -6, 11, 12328, 166 } },
        { Id::ampMegaBlackface, { 46, 90, 151, 86, 7, 1807, 7, 33, 4809, -24, 7, 14020, 128 } },
    };

    for (const auto& head : getAmpHeads())
    {
        const auto found = std::ranges::find (voiced, head.typeId, &std::pair<Id, Equaliser>::first);
        const auto& expected = found == std::end (voiced) ? flat : found->second;
        const auto table = makeParameterTable (head);
        const auto rows = std::span (table).subspan (AmpRow::equaliserLowShelf, expected.size());
        EXPECT_TRUE (std::ranges::equal (rows, expected, {}, &ParamDefRow::defaultValue)) << nameOf (head.typeId);
    }
}

TEST (AmpHead, KeepsItsDefaultsInTheRowsThatPresetsAddress)
{
    constexpr float pvNum[] { 50,   50,   50,  50,  50,   60, 50, 20,    1,   294,  7,    63,  1069, -14,  19,
                              6779, -33,  13,  -50, 99,   24, 22, 440,   -13, 3,    2778, -39, 10,   5908, -18,
                              10,   1427, 95,  63,  1,    1,  0,  37,    115, 1426, 22,   103, 0,    402,  17,
                              6,    7672, -24, 14,  6535, 0,  27, 15543, -86, 0,    -10,  45,  32 };

    EXPECT_TRUE (
        std::ranges::equal (makeParameterTable (getAmpHead (Id::ampPvNum)), pvNum, {}, &ParamDefRow::defaultValue));
    EXPECT_EQ (makeParameterTable (getAmpHead (Id::ampVxAc30Tb))[38].maxValue, 138.0f);

    for (const auto& head : getAmpHeads())
        for (const auto& row : makeParameterTable (head))
            EXPECT_EQ (row.defaultValue, std::clamp (row.defaultValue, row.minValue, row.maxValue)) << row.name;
}

TEST (AmpHead, AVoicingRowChangesAPlayingHead)
{
    // Rows that start at 0 dB, their filters' frequencies, and the step for +6 dB.
    for (const auto& [row, frequency] : { std::pair { 13, 240.0 }, { 23, 695.0 }, { 47, 1000.0 } })
    {
        ModelPlayer player (Id::ampCstClean);
        const auto before = player.measureGainDb (frequency, whisper);
        player.set ({ { row, 240 } });
        EXPECT_NEAR (player.measureGainDb (frequency, whisper) - before, 6.0, 0.05) << row;
    }
}

} // namespace
} // namespace vyr
