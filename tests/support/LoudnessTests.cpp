#include "support/Loudness.h"
#include "support/PlayedPhrase.h"

#include <gtest/gtest.h>

#include <cmath>

namespace test
{
namespace
{
/** Stretches of a 1 kHz tone, one after another: (level in dBFS, seconds). */
Signal tones (std::initializer_list<std::pair<double, double>> stretches, double rate)
{
    Signal signal;

    for (const auto& [levelDb, seconds] : stretches)
    {
        const auto part = sine (1000.0, static_cast<float> (std::pow (10.0, levelDb / 20.0)),
                                static_cast<int> (seconds * rate), rate);
        signal.insert (signal.end(), part.begin(), part.end());
    }

    return signal;
}

TEST (Loudness, GatesQuietStretchesAtEveryRate)
{
    // The loudness of a 1 kHz tone on both channels is its level in dBFS, to within the K-weighting's gain there;
    // the relative gate drops quiet stretches more than 10 LU under the rest, and the absolute gate everything
    // under -70 LUFS. Around a loud stretch alone, 97 whole blocks and six that straddle its edges, three
    // quarters, half and a quarter loud, pass the gates: 100 blocks' energy over 103.
    struct Case
    {
        std::initializer_list<std::pair<double, double>> stretches;
        double loudness;
    };

    const Case cases[] {
        { { { -23.0, 20.0 } }, -23.0 },
        { { { -33.0, 20.0 } }, -33.0 },
        { { { -36.0, 10.0 }, { -23.0, 60.0 }, { -36.0, 10.0 } }, -23.0 },
        { { { -72.0, 10.0 }, { -36.0, 10.0 }, { -72.0, 10.0 } }, -36.0 + 10.0 * std::log10 (100.0 / 103.0) },
        { { { -26.0, 20.1 }, { -20.0, 20.0 }, { -26.0, 20.1 } }, -23.0 },
        { { { -75.0, 5.0 } }, silenceDb },
    };

    for (const auto rate : { 44100.0, 48000.0, 96000.0 })
        for (const auto& [stretches, loudness] : cases)
        {
            const auto signal = tones (stretches, rate);
            EXPECT_NEAR (integratedLoudness (signal, signal, rate), loudness, 0.1) << rate;
        }
}

TEST (Loudness, WeighsTheTopUpAndTheBottomDown)
{
    // The K-weighting's shelf gives 4.00 dB at 10 kHz and 0.67 dB at 1 kHz; its high-pass takes 20 Hz some 14 dB
    // down.
    constexpr auto rate = 48000.0;
    const auto at = [&] (double frequency)
    {
        const auto signal = sine (frequency, 0.1f, static_cast<int> (5 * rate), rate);
        return integratedLoudness (signal, signal, rate)
               - integratedLoudness (tones ({ { -20.0, 5.0 } }, rate), tones ({ { -20.0, 5.0 } }, rate), rate);
    };

    EXPECT_NEAR (at (10000.0), 3.33, 0.05);
    EXPECT_NEAR (at (20.0), -14.0, 1.5);
}

TEST (OctaveLevels, PutEachToneInItsOctaveAgainstTheLoudest)
{
    constexpr auto rate = 48000.0, length = 2 * rate;
    Signal left = sine (300.0, 0.5f, static_cast<int> (length), rate), right = left;
    const auto high = sine (6000.0, 0.05f, static_cast<int> (length), rate),
               top = sine (11000.0, 0.005f, static_cast<int> (length), rate);
    std::ranges::transform (right, high, right.begin(), std::plus {});
    std::ranges::transform (left, top, left.begin(), std::plus {});

    const auto octaves = octaveLevelsDb (left, right, rate);

    EXPECT_NEAR (octaves.at (3), 0.0, 0.01);  // 250 to 500 Hz
    EXPECT_NEAR (octaves.at (7), -23.0, 0.2); // 4 to 8 kHz: 20 dB under, on one channel of two
    EXPECT_NEAR (octaves.at (8), -43.0, 0.2);
    EXPECT_LT (octaves.at (5), -80.0);
}

TEST (PlayedPhrase, HasADisDynamicsAndDiesAway)
{
    for (const auto rate : { 44100.0, 48000.0 })
    {
        const auto phrase = playPhrase (0.372f, rate);

        EXPECT_NEAR (peakDb (phrase.samples), -8.6, 0.02);
        EXPECT_NEAR (peakDb (phrase.samples) - rmsDb (phrase.samples), 25.0, 1.0);
        EXPECT_NEAR (integratedLoudness (phrase.samples, phrase.samples, rate), -8.6 - 18.0, 1.0);
        EXPECT_NEAR (octaveLevelsDb (phrase.samples, phrase.samples, rate).at (7), -27.0, 2.0);
        EXPECT_LT (phrase.lastNoteDied, (phraseSynthesisSeconds - 1.0) * rate) << "the last chord rings to the end";
        EXPECT_LT (peakDb (skip (phrase.samples, phrase.lastNoteDied - static_cast<int> (0.05 * rate))), -60.0);
        EXPECT_GT (phrase.samples.size(), 10 * rate);
    }
}

TEST (PlayedPhrase, WithAPlayersTouchHasTheDynamicsOfARealDi)
{
    // A real DI peaking at -8.6 dBFS: its playing, the 50 ms windows over -60 dBFS, at -35.5 dBFS RMS.
    constexpr auto rate = 48000.0;
    const auto playingDb = [] (Samples samples)
    {
        const auto window = static_cast<size_t> (0.05 * rate);
        auto power = 0.0;
        auto windows = 0;

        for (size_t start = 0; start + window <= samples.size(); start += window)
        {
            const auto level = rmsDb (samples.subspan (start, window));

            if (level > -60.0)
            {
                power += std::pow (10.0, level / 10.0);
                ++windows;
            }
        }

        return 10.0 * std::log10 (power / windows);
    };

    const auto even = playPhrase (0.372f, rate), played = playPhrase (0.372f, rate, Touch::player);
    EXPECT_NEAR (peakDb (played.samples), -8.6, 0.02);
    EXPECT_NEAR (playingDb (played.samples), -35.5, 1.0);
    EXPECT_LT (playingDb (played.samples), playingDb (even.samples) - 3.0);
    EXPECT_NEAR (played.samples.size(), even.samples.size(), rate) << "the same phrase, dying away";
}
} // namespace
} // namespace test
