#include "dsp/FilterOverdrive.h"
#include "dsp/FilterStomp.h"

#include "support/Analysis.h"

#include <gtest/gtest.h>

namespace cmn
{
namespace
{
using test::Signal;

constexpr auto rate = 44100.0f;
constexpr auto length = 44100, settlingTime = 22050;

struct Stereo
{
    Signal left, right;
};

Stereo run (FilterBase& filter, Stereo signal, int longestBlock = 256)
{
    auto* right = signal.right.data();

    signal.left = test::processInRandomBlocks (signal.left, longestBlock,
                                               [&] (float* left, int count)
                                               {
                                                   filter.process (left, right, left, right, count);

                                                   if (right != nullptr)
                                                       right += count;
                                               });

    return signal;
}

Signal runMono (FilterBase& filter, Signal signal, int longestBlock = 256)
{
    return run (filter, { std::move (signal), {} }, longestBlock).left;
}

double settledLevelDb (const Signal& signal, double frequency)
{
    return test::levelAtDb (test::skip (signal, settlingTime), frequency);
}

/** In dB. The expected ones come from a model of each block diagram in double precision. */
struct Harmonics
{
    double first, third, ninth;
};

void expectHarmonics (FilterBase& filter, float amplitude, const Harmonics& expected)
{
    const auto output = runMono (filter, test::sine (220.0, amplitude, length));
    EXPECT_NEAR (settledLevelDb (output, 220.0), expected.first, 0.1);
    EXPECT_NEAR (settledLevelDb (output, 660.0), expected.third, 0.1);
    EXPECT_NEAR (settledLevelDb (output, 1980.0), expected.ninth, 0.2);
}

/** In the order in which the pedal's model sets them. */
void setKnobs (FilterStomp& stomp, int model)
{
    const int values[] { 100, 20, -30, 40, 90, model };

    for (int index = FilterStomp::model; index >= 0; --index)
        stomp.setParameter (index, values[index]);
}

TEST (FilterOverdrive, EveryPresetHasItsHarmonics)
{
    constexpr Harmonics expected[] { { -18.8, -28.7, -38.9 }, { -34.8, -26.7, -59.3 }, { -31.1, -40.7, -50.2 },
                                     { -30.3, -40.5, -49.3 }, { -32.0, -41.6, -51.3 }, { -56.9, -46.7, -53.8 } };

    for (auto preset = 0; preset < std::ssize (expected); ++preset)
    {
        SCOPED_TRACE (testing::Message() << "preset " << preset);
        FilterOverdrive overdrive (rate);
        overdrive.loadPreset (preset);
        expectHarmonics (overdrive, 0.2f, expected[preset]);
    }
}

TEST (FilterOverdrive, RoutesItsChannels)
{
    const auto play = [] (int stereo, int channelMix, int balance)
    {
        FilterOverdrive overdrive (rate);
        overdrive.setParameter (FilterOverdrive::stereo, stereo);
        overdrive.setParameter (FilterOverdrive::channelMix, channelMix);
        overdrive.setParameter (FilterOverdrive::balance, balance);
        return run (overdrive, { test::silence (2000), test::sine (440.0, 0.2f, 2000) });
    };

    const auto summed = play (0, 0, 63), apart = play (1, 0, 63), swapped = play (1, 127, 63),
               leaning = play (0, 0, 95);

    EXPECT_GT (test::rmsDb (summed.left), -40.0);
    EXPECT_EQ (summed.left, summed.right);
    EXPECT_LT (test::peakDb (apart.left), -120.0);
    EXPECT_GT (test::rmsDb (apart.right), -40.0);
    EXPECT_LT (test::largestDifference (swapped.left, apart.right), 1.0e-6);
    EXPECT_NEAR (test::rmsDb (leaning.left) - test::rmsDb (leaning.right), test::toDb (95.5 / 31.5), 0.01);
}

TEST (FilterOverdrive, AddsAnOctaveBelow)
{
    const auto octaveDb = [] (int mix)
    {
        FilterOverdrive overdrive (rate);
        overdrive.setParameter (FilterOverdrive::subOctaveMix, mix);
        const auto output = runMono (overdrive, test::sine (146.8, 0.2f, length));
        return settledLevelDb (output, 73.4) - settledLevelDb (output, 146.8);
    };

    EXPECT_LT (octaveDb (1), -80.0);
    EXPECT_GT (octaveDb (127), 40.0);
}

TEST (FilterBase, KeepsEditsUntilAnotherPresetIsLoaded)
{
    FilterOverdrive overdrive (rate);
    overdrive.setParameterNormalised (FilterOverdrive::drive, 0.5f);

    for (const auto presetOrNot : { 2, 6, -1 })
        overdrive.loadPreset (presetOrNot);

    EXPECT_EQ (overdrive.getParameter (FilterOverdrive::drive), 64);
    overdrive.loadPreset (0);
    EXPECT_EQ (overdrive.getParameter (FilterOverdrive::drive), 56);
    EXPECT_EQ (overdrive.getParameterNormalised (FilterOverdrive::lowPassFrequency), 1.0f);

    for (const auto unknown : { -1, 11, 13 })
    {
        overdrive.setParameter (unknown, 5);
        EXPECT_EQ (overdrive.getParameter (unknown), 0);
    }
}

TEST (FilterStomp, EveryModelHasItsHarmonics)
{
    constexpr Harmonics expected[StompChannel::numModels] { { -0.2, -18.9, -33.9 },  { 1.2, -18.3, -32.6 },
                                                            { -2.1, -25.2, -32.9 },  { -2.3, -25.8, -35.0 },
                                                            { -1.9, -23.8, -28.9 },  { -1.2, -21.5, -41.1 },
                                                            { -12.6, -30.6, -33.5 }, { -8.7, -19.3, -28.3 } };

    for (auto model = 0; model < StompChannel::numModels; ++model)
    {
        SCOPED_TRACE (testing::Message() << "model " << model);
        FilterStomp stomp (rate);
        setKnobs (stomp, model);
        expectHarmonics (stomp, 0.05f, expected[model]);
    }
}

TEST (FilterStomp, EveryPresetKeepsItsChannelsApartAndSoundsTheSameForAnyBlockLengths)
{
    const auto chord = test::strum (0.5f, 4000);

    for (auto preset = 0; preset < 8; ++preset)
    {
        FilterStomp stereo (rate), mono (rate);
        stereo.loadPreset (preset);
        mono.loadPreset (preset);
        const auto output = run (stereo, { test::silence (4000), chord });

        EXPECT_LT (test::peakDb (output.left), -100.0) << "preset " << preset;
        EXPECT_GT (test::rmsDb (output.right), -40.0) << "preset " << preset;
        EXPECT_EQ (output.right, runMono (mono, chord, 1)) << "preset " << preset;
    }
}

TEST (FilterStomp, FeedsBothSidesFromOneInputAndPlaysNothingForAnUnknownModel)
{
    const auto chord = test::strum (0.5f, 1000);
    FilterStomp mono (rate), shared (rate);
    auto left = test::silence (1000), right = left;
    mono.process (chord.data(), nullptr, left.data(), right.data(), 1000);
    EXPECT_EQ (left, right);

    Stereo both { chord, test::noise (1.0f, 1000) };
    float* const channels[] { both.left.data(), both.right.data() };
    juce::AudioBuffer<float> buffer (channels, 2, 1000);
    shared.processBuffer (buffer, FilterBase::RightInput::firstChannel);
    EXPECT_EQ (both.left, left);
    EXPECT_EQ (both.right, left);

    mono.setParameter (FilterStomp::model, 9);
    mono.process (chord.data(), nullptr, left.data(), nullptr, 1000);
    EXPECT_EQ (left, right);
}

TEST (FilterStomp, KeepsTheQuirksOfItsToneKnobs)
{
    using Change = std::pair<FilterStomp::Parameter, int>;

    const auto play = [] (int model, std::initializer_list<Change> changes)
    {
        FilterStomp stomp (rate);
        setKnobs (stomp, model);

        for (const auto& [parameter, value] : changes)
            stomp.setParameter (parameter, value);

        return runMono (stomp, test::strum (0.5f, 1000));
    };

    const Change raised { FilterStomp::toneHigh, 16 }, centred { FilterStomp::toneHigh, 0 },
        sameLevel { FilterStomp::level, 100 };

    EXPECT_EQ (play (2, { raised, centred }), play (2, { raised }));
    EXPECT_NE (play (0, { raised, sameLevel }), play (0, { raised }));
    EXPECT_EQ (play (0, { raised, sameLevel, sameLevel }), play (0, { raised, sameLevel }));
}
} // namespace
} // namespace cmn
