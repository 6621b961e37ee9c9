#include "base/BinResManager.h"
#include "res/Cabinets.h"
#include "res/Factory.h"
#include "support/EffectRig.h"
#include "support/FactoryPresets.h"
#include "support/Loudness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <juce_dsp/juce_dsp.h>

namespace vyr
{
namespace
{

using namespace test;
using enum EffectTypeId;

constexpr int fftSize = 8192;

juce::MemoryBlock getBytes (int resourceId)
{
    juce::MemoryBlock bytes;
    cmn::BinResManager::getResource (resourceId, bytes);
    return bytes;
}

Signal playImpulse (const juce::MemoryBlock& bytes, const Signal& input, const EffectRig::Settings& settings = {})
{
    EffectRig rig (impulseResponse, settings);
    rig.getFilter().setParameterData (0, std::make_shared<VyrNamedMemBlock> ("Test", bytes));
    rig.getFilter().prepare (defaultRate, EffectRig::blockSize);
    return rig.play (input).left;
}

/** Mean powers in dB between neighbouring edges, of an impulse response of fftSize samples. */
Signal getBandLevels (Signal response, const std::vector<double>& edges)
{
    response.resize (2 * fftSize);
    juce::dsp::FFT (std::countr_zero (unsigned (fftSize))).performFrequencyOnlyForwardTransform (response.data());

    const auto toBin = [&] (double frequency)
    { return response.begin() + juce::roundToInt (frequency * fftSize / defaultRate); };
    Signal levels;

    for (size_t i = 1; i < edges.size(); ++i)
        levels.push_back (static_cast<float> (rmsDb ({ toBin (edges[i - 1]), toBin (edges[i]) })));

    return levels;
}

/** A microphone close on a real cone hears 10 kHz some 15 to 25 dB under 1-3 kHz, from the cone's break-up and the
    dust cap, and a condenser a few dB more. At the cone's centre, their brightest place, our impulses keep -10 to -26
    dB there. Under -30 dB a cabinet sounds as if through a blanket; a top within 6 dB of the middle is a tweeter's or a
    flat line's, which no guitar speaker has.
*/
void expectTheTopOfARealCabinet (std::span<const float> levels)
{
    EXPECT_LT (levels[2], levels[0] - 6.0) << "too bright";
    EXPECT_GT (levels[2], levels[0] - 30.0) << "a blanket over the cabinet";
}

TEST (Cabinets, EveryModelKeepsTheTopOfARealCabinetAndIsUnlikeAnyOther)
{
    std::vector<double> thirdOctaves;

    for (auto edge = 80.0; edge < 7000.0; edge *= std::cbrt (2.0))
        thirdOctaves.push_back (edge);

    std::vector<Signal> heard;

    for (const auto typeId : { irCabGuitarMono, irCabGuitarMonoEx })
    {
        for (int model = 0; model <= getAllEntries().at (typeId)->getParam (0)->getMaximum(); ++model)
        {
            SCOPED_TRACE (getName (typeId) + " " + std::to_string (model));

            // The brightest place for the microphone.
            const auto response =
                playThrough (typeId, { { "Model", model }, { "Mic Position", 0 } }, impulse (fftSize));
            expectTheTopOfARealCabinet (getBandLevels (response, { 1000, 3000, 9500, 10500 }));
            EXPECT_GT (peakDb (Samples (response).first (16)), peakDb (response) - 6.0) << "It starts late";

            const auto shape = getBandLevels (response, thirdOctaves);

            for (const auto& other : heard)
                EXPECT_GT (largestDifference (shape, other), 2.0);

            heard.push_back (shape);
        }
    }
}

TEST (Cabinets, EveryMicrophoneKeepsTheTopOfARealCabinetAndIsAboutEquallyLoud)
{
    constexpr int numModels = 12, numMicrophones = 4;

    for (int choice = 0; choice < numModels * numMicrophones; ++choice)
    {
        const EffectRig::Settings settings { { "Model", choice / numMicrophones },
                                             { "Mic Model", choice % numMicrophones },
                                             { "Mic Position", 0 } };
        const auto response = playThrough (irCabGuitarMonoEx, settings, impulse (fftSize));
        SCOPED_TRACE (choice);
        expectTheTopOfARealCabinet (getBandLevels (response, { 1000, 3000, 9500, 10500 }));
        EXPECT_NEAR (getBandLevels (response, { 90, 3000 })[0], 0.0, 4.0);
    }
}

/** Real close-miked cabinets, their energy per octave measured against their loudest octave: that is 2-4 kHz or
    lower, 4-8 kHz lies some 1 to 9 dB under it and 8-16 kHz some 12 to 32 dB. A loudest octave above 4 kHz, or a
    4-8 kHz octave as loud as the loudest, is a cabinet that brightens a head instead of shaping it.
*/
void expectTheOctavesOfARealCabinet (const EffectRig::Settings& settings, EffectTypeId typeId)
{
    const auto played = playThrough (typeId, settings, noise (0.1f, seconds (2.5)));
    const auto steady = skip (played, seconds (0.5));
    const auto octaves = octaveLevelsDb (steady, steady, defaultRate);
    const auto octave4k = octaves[numOctaves - 2], octave8k = octaves[numOctaves - 1];

    EXPECT_EQ (*std::max_element (octaves.begin(), octaves.end() - 2), 0.0) << "the loudest octave lies above 4 kHz";
    EXPECT_THAT (octave4k, testing::AllOf (testing::Ge (-9.0), testing::Le (-1.0))) << "4-8 kHz";
    EXPECT_THAT (octave8k, testing::AllOf (testing::Ge (-32.0), testing::Le (-12.0))) << "8-16 kHz";
}

TEST (Cabinets, KeepTheOctavesOfRealCloseMikedCabinetsAtTheirDefaultsAndInTheFactoryPresets)
{
    for (const auto typeId : { irCabGuitarMono, irCabGuitarMonoEx })
    {
        SCOPED_TRACE (getName (typeId) + " at its defaults");
        expectTheOctavesOfARealCabinet ({}, typeId);
    }

    auto cabinetsPlayed = 0;

    for (int cell = 0; cell < static_cast<int> (res::factoryPresets.size); ++cell)
    {
        const auto preset = loadFactoryPreset (cell);

        for (const auto& effect : preset->getEffects().getItems (true))
        {
            if (effect->getTypeId() != irCabGuitarMono && effect->getTypeId() != irCabGuitarMonoEx)
                continue;

            // The cabinet as the preset places its microphone; a Hi Cut is the player's, and is left open.
            EffectRig::Settings settings;

            for (const auto& param : effect->getParams())
                settings[param->getName()] =
                    param->getName() == "Hi Cut (kHz)" ? param->getMaximum() : param->getStep();

            SCOPED_TRACE (preset->getName());
            expectTheOctavesOfARealCabinet (settings, effect->getTypeId());
            ++cabinetsPlayed;
        }
    }

    EXPECT_GT (cabinetsPlayed, 100);
}

TEST (Cabinets, TheListsChooseTheirImpulseAlsoWhilePlaying)
{
    const struct
    {
        EffectTypeId typeId;
        EffectRig::Settings choice;
        int resourceId;
    } cases[] {
        { irCabGuitarMono,
          { { "Model", 17 }, { "Mic Position", 2 }, { "Mic Distance", 1 } },
          res::cabinetImpulses[160] },
        { irCabGuitarMonoEx,
          { { "Model", 7 }, { "Mic Model", 3 }, { "Mic Position", 0 }, { "Mic Distance", 2 } },
          res::hdCabinetImpulses[281] },
    };

    for (const auto& [typeId, choice, resourceId] : cases)
    {
        EffectRig rig (typeId, { { "Low Cut (Hz)", 0 } });

        for (const auto& [name, step] : choice)
            rig.turn (name, step);

        rig.waitForStages();
        rig.play (silence (seconds (0.1)));

        const auto expected = playImpulse (getBytes (resourceId), impulse (2048));
        EXPECT_LT (largestDifference (rig.play (impulse (2048)).left, expected), 1.0e-6) << getName (typeId);
    }
}

TEST (Cabinets, TheEdgeIsDarkerAndDistanceThinsTheBass)
{
    for (const auto typeId : { irCabGuitarMono, irCabGuitarMonoEx })
    {
        const auto getLevels = [=] (const char* name, int step) {
            return getBandLevels (playThrough (typeId, { { name, step } }, impulse (fftSize)), { 90, 200, 2500, 6000 });
        };

        EXPECT_LT (getLevels ("Mic Position", 2)[2], getLevels ("Mic Position", 0)[2] - 3.0);
        EXPECT_LT (getLevels ("Mic Distance", 2)[0], getLevels ("Mic Distance", 0)[0] - 1.0);
    }
}

TEST (IrProcessor, CutsShapeTheWetSignalAndLevelScalesAll)
{
    EXPECT_NEAR (measureGainDb (impulseResponse, { { "Low Cut (Hz)", 200 } }, 200), -3.0, 0.1);
    EXPECT_NEAR (measureGainDb (impulseResponse, { { "Hi Cut (kHz)", 5 } }, 3000), -3.0, 0.1);

    const auto input = noise (0.1f, 1000);
    const auto dry = playImpulse (getBytes (res::factoryImpulses[0]), input,
                                  { { "Mix", 0 }, { "Hi Cut (kHz)", 0 }, { "Level (dB)", 26 } });
    EXPECT_NEAR (rmsDb (dry), rmsDb (input) + 6.0, 0.01);
}

TEST (IrProcessor, CutsThatGlideEndTunedExactlyWhereTheyArrive)
{
    // The cuts are retuned only every so often on their way; once there, the sound must be a fresh model's.
    const EffectRig::Settings there { { "Low Cut (Hz)", 200 }, { "Hi Cut (kHz)", 5 } };
    const auto input = noise (0.1f, seconds (0.5));

    EffectRig glided (impulseResponse), fresh (impulseResponse, there);

    for (const auto& [name, step] : there)
        glided.turn (name, step);

    const auto tail = [&] (EffectRig& rig)
    {
        const auto output = rig.play (input).left;
        return Signal (output.end() - seconds (0.1), output.end());
    };

    EXPECT_LT (largestDifference (tail (glided), tail (fresh)), 1.0e-6);
}

TEST (IrProcessor, AGlideAfterThePlayerIsPreparedAgainKeepsItsOwnPace)
{
    // A step of one Hz glides slowly and retunes seldom. A new target set while the host prepares the model again
    // lands at once; the glide back to where the slow one went must be followed at its own pace, as a fresh model's.
    const auto input = noise (0.1f, seconds (0.05));
    EffectRig once (impulseResponse, { { "Low Cut (Hz)", 200 } }), fresh (impulseResponse, { { "Low Cut (Hz)", 1 } });

    once.turn ("Low Cut (Hz)", 199);
    once.play (noise (0.1f, seconds (0.2)));
    once.turn ("Low Cut (Hz)", 1);

    for (auto* const rig : { &once, &fresh })
    {
        rig->getFilter().prepare (defaultRate, EffectRig::blockSize);
        rig->turn ("Low Cut (Hz)", 199);
    }

    EXPECT_LT (largestDifference (once.play (input).left, fresh.play (input).left), 1.0e-6);
}

TEST (IrProcessor, ReadsTheHeadersGainAndPlaysOnWithoutAUsableImpulse)
{
    using namespace std::string_view_literals;

    const auto chord = strum (0.25f, seconds (0.2));
    const auto image = getBytes (res::factoryImpulses[4]);
    const auto bare = playImpulse (image, chord);
    const auto without = playThrough (impulseResponse, {}, chord);

    const auto playBehind = [&] (std::string_view header, size_t imageSize)
    {
        juce::MemoryBlock bytes (header.data(), header.size());
        bytes.append (image.getData(), imageSize);
        return playImpulse (bytes, chord);
    };

    EXPECT_NEAR (rmsDb (without), rmsDb (chord), 0.1);
    EXPECT_NE (bare, without);
    EXPECT_EQ (playBehind ("KVIR\0"sv, image.getSize()), bare);
    EXPECT_NEAR (rmsDb (playBehind ("KVIR\4\0\0\0\x3f"sv, image.getSize())), rmsDb (bare) - 6.02, 0.01);
    EXPECT_EQ (playBehind ("KVIR\4\0\0\xc0\x7f"sv, image.getSize()), without) << "A gain that is no number";

    const std::string_view damaged[] {
        "KVIR"sv,
        "KVIR\4\0\0"sv,
        "KVIR\4\0\0\0\x3f"sv,
        "no audio file"sv,
        "\xff\xf3\x33\x7f\0\0\0\0\0\0\0\x9c\xfc\xfc"sv, // an MP3 frame that would make its decoder read out of bounds
    };

    for (const auto bytes : damaged)
        EXPECT_EQ (playBehind (bytes, 0), without);
}

} // namespace
} // namespace vyr
