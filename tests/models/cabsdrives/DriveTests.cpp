#include "models/cabsdrives/Clippers.h"
#include "support/EffectRig.h"

#include <gtest/gtest.h>

namespace vyr
{
namespace
{

using namespace test;
using enum EffectTypeId;

struct Drive
{
    EffectTypeId typeId;
    EffectRig::Settings fullGain;
};

const Drive drives[] {
    { driveTubeOd, { { "Drive", 100 }, { "Tone", 100 } } }, { edgeDrive, { { "Drive", 100 }, { "Tone", 100 } } },
    { wickedRat, { { "Drive", 100 }, { "Tone", 100 } } },   { zulusDrive, { { "Drive", 100 }, { "Tone", 100 } } },
    { vordaDist, { { "Dist", 100 }, { "Treble", 100 } } },  { shreder, {} },
};

/** The settled answer to a sine at -12 dB. */
Signal distort (EffectTypeId typeId, const EffectRig::Settings& settings, double frequency)
{
    auto output = playThrough (typeId, settings, sine (frequency, 0.251f, seconds (1.0)));
    output.erase (output.begin(), output.begin() + seconds (0.6));
    return output;
}

TEST (Drives, DistortHeavilyWithoutAliasingOrAnOffset)
{
    constexpr auto frequency = 1245.0;

    for (const auto& [typeId, fullGain] : drives)
    {
        SCOPED_TRACE (getName (typeId));
        const auto output = distort (typeId, fullGain, frequency);

        EXPECT_GT (thdDb (output, frequency), -20.0);
        EXPECT_LT (nonHarmonicDb (output, frequency, 10000.0), -60.0);
        EXPECT_LT (levelAtDb (output, 0.0), -80.0);
    }
}

TEST (Drives, TheSoftClipperGivesTheSameSamplesAPieceAtATime)
{
    // Loud enough to bend hard, with steps of every size and repeated inputs, over pieces of uneven lengths.
    auto input = noise (3.0f, 1000);
    std::fill_n (input.begin() + 400, 20, 0.5f);

    SoftClipper oneByOne (0.3), pieceByPiece (0.3);
    std::vector<double> expected, pieces;

    for (const auto x : input)
        expected.push_back (oneByOne.process (x));

    for (size_t start = 0, length = 1; start < input.size(); start += length, length = length * 7 % 256 + 1)
    {
        std::vector<double> piece (input.begin() + long (start),
                                   input.begin() + long (std::min (input.size(), start + length)));
        pieceByPiece.process<256> (piece);
        pieces.insert (pieces.end(), piece.begin(), piece.end());
    }

    EXPECT_EQ (pieces, expected);
}

TEST (Drives, EachHasASpectrumOfItsOwn)
{
    constexpr auto frequency = 196.0;
    std::vector<Signal> spectra;

    for (const auto& drive : drives)
    {
        const auto output = distort (drive.typeId, drive.fullGain, frequency);
        Signal harmonics;

        // What lies 50 dB under the note cannot tell two pedals apart.
        for (int n = 2; n <= 12; ++n)
            harmonics.push_back (
                float (std::max (levelAtDb (output, n * frequency) - levelAtDb (output, frequency), -50.0)));

        for (const auto& other : spectra)
            EXPECT_GT (largestDifference (harmonics, other), 4.0) << getName (drive.typeId);

        spectra.push_back (harmonics);
    }
}

TEST (Drives, KnobsWorkInTheDirectionOfTheirNames)
{
    for (const auto typeId : { driveTubeOd, edgeDrive, wickedRat, zulusDrive })
    {
        SCOPED_TRACE (getName (typeId));

        const auto getThd = [=] (int step) {
            return thdDb (skip (playThrough (typeId, { { "Drive", step } }, sine (440, 0.01f, 16384)), 8192), 440);
        };

        const auto getTilt = [=] (int step)
        {
            return measureGainDb (typeId, { { "Tone", step } }, 4000, 1e-4f)
                   - measureGainDb (typeId, { { "Tone", step } }, 150, 1e-4f);
        };

        EXPECT_GT (getThd (100), getThd (0) + 6.0);
        EXPECT_GT (getTilt (100), getTilt (0) + 12.0);
        EXPECT_EQ (peakDb (distort (typeId, { { "Level", 0 } }, 440)), silenceDb);
    }

    for (const auto& [band, frequency] : { std::pair { "Bass", 100 }, { "Middle", 600 }, { "Treble", 5000 } })
        EXPECT_GT (measureGainDb (vordaDist, { { band, 100 } }, frequency),
                   measureGainDb (vordaDist, { { band, 0 } }, frequency) + 15.0)
            << band;
}

TEST (Drives, TheTScreamHasItsHumpInTheMiddle)
{
    const auto getGain = [] (double frequency) {
        return measureGainDb (driveTubeOd, { { "Tone", 50 } }, frequency, 1e-4f);
    };

    EXPECT_GT (getGain (800), getGain (100) + 8.0);
    EXPECT_GT (getGain (800), getGain (5000) + 8.0);
}

} // namespace
} // namespace vyr
