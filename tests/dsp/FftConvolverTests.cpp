#include "dsp/ConvolverStage.h"
#include "dsp/FftConvolver.h"

#include "support/Analysis.h"

#include <gtest/gtest.h>

namespace cmn
{
namespace
{
using test::Signal;

Signal convolveDirectly (const Signal& input, const Signal& impulse)
{
    std::vector<double> sums (input.size());

    for (size_t tap = 0; tap < impulse.size(); ++tap)
        for (auto i = tap; i < input.size(); ++i)
            sums[i] += double (impulse[tap]) * input[i - tap];

    return { sums.begin(), sums.end() };
}

Signal run (FftConvolver& convolver, Signal signal, int longestCall = 256)
{
    return test::processInRandomBlocks (std::move (signal), longestCall,
                                        [&] (float* block, int count)
                                        { convolver.process (block, block, size_t (count)); });
}

void load (FftConvolver& convolver, const Signal& impulse, int blockSize, double impulseRate = test::defaultRate)
{
    convolver.setImpulse (impulse.data(), int (impulse.size()), impulseRate);
    convolver.prepare (test::defaultRate, blockSize);
}

/** A stereo floating-point WAV file whose right channel is the left one upside down. */
juce::MemoryBlock makeWav (const Signal& left, double rate, juce::uint16 claimedChannels = 2,
                           juce::uint16 claimedBits = 32)
{
    juce::AudioBuffer<float> buffer (2, int (left.size()));
    buffer.copyFrom (0, 0, left.data(), buffer.getNumSamples());
    buffer.copyFrom (1, 0, left.data(), buffer.getNumSamples(), -1.0f);

    juce::MemoryBlock file;
    std::unique_ptr<juce::AudioFormatWriter> (
        juce::WavAudioFormat().createWriterFor (new juce::MemoryOutputStream (file, false), rate, 2, 32, {}, 0))
        ->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples());

    const auto format = std::string_view (file.begin(), file.getSize()).find ("fmt ");
    file.copyFrom (&claimedChannels, int (format) + 10, sizeof (claimedChannels));
    file.copyFrom (&claimedBits, int (format) + 22, sizeof (claimedBits));
    return file;
}

TEST (FftConvolver, EqualsDirectConvolutionForAnyMixOfCallLengths)
{
    for (const auto taps : { 1, 63, 64, 65, 513, 1000, 4096, 22050 })
    {
        const auto impulse = test::noise (1.0f / std::sqrt (float (taps)), taps, 2);
        const auto input = test::noise (1.0f, taps + 5000);
        const auto expected = convolveDirectly (input, impulse);

        for (const auto blockSize : { 1, 59, 64, 100, 471, 4096 })
        {
            FftConvolver convolver;
            load (convolver, impulse, blockSize);
            EXPECT_LT (test::largestDifference (run (convolver, input, 3 * blockSize), expected), 1.0e-4)
                << taps << " taps, blocks of " << blockSize;
        }
    }
}

TEST (DirectStage, SumsItsTapsInEitherWidthLikeADirectConvolution)
{
    const auto input = test::noise (1.0f, 3000);

    for (const auto taps : { 1, 33, 64, 100 })
    {
        const auto impulse = test::noise (0.1f, taps, 3);
        const auto kept = std::min (size_t (taps), DirectStage::length);
        const auto expected = convolveDirectly (input, Signal (impulse.begin(), impulse.begin() + long (kept)));
        std::vector<Signal> outputs;

        for (const auto wide : { false, true })
        {
            if (wide && ! runsWideVectors())
                continue;

            DirectStage stage (impulse, wide);
            outputs.push_back (test::processInRandomBlocks (input, int (DirectStage::length),
                                                            [&] (float* block, int count)
                                                            { stage.process (block, block, size_t (count)); }));
            EXPECT_LT (test::largestDifference (outputs.back(), expected), 1.0e-6) << taps << " taps, wide " << wide;
        }

        EXPECT_EQ (outputs.front(), outputs.back()) << taps << " taps";
    }
}

TEST (FftConvolver, IsSilentWithNothingToConvolve)
{
    FftConvolver unprepared, empty, inaudible, noBlocks;
    empty.prepare (test::defaultRate, 64);
    load (inaudible, test::noise (0.9e-6f, 100), 64);
    load (noBlocks, test::impulse (10), 0);

    for (auto* convolver : { &unprepared, &empty, &inaudible, &noBlocks })
        EXPECT_EQ (run (*convolver, test::noise (1.0f, 500)), test::silence (500));
}

TEST (FftConvolver, RingsOnThroughTheSamePreparationButNotThroughANewOne)
{
    FftConvolver convolver;
    load (convolver, test::impulse (200, 150), 64);

    run (convolver, test::impulse (100));
    convolver.prepare (test::defaultRate, 64);
    EXPECT_LT (test::largestDifference (run (convolver, test::impulse (100)), test::impulse (100, 50)), 1.0e-6);

    convolver.prepare (test::defaultRate, 128);
    EXPECT_EQ (run (convolver, test::silence (100)), test::silence (100));
}

TEST (FftConvolver, KeepsThePitchAndLengthOfAnImpulseAtAnotherRate)
{
    FftConvolver convolver;
    load (convolver, test::sine (1000.0, 0.5f, 4800, 48000.0), 64, 48000.0);
    const auto response = run (convolver, test::impulse (6000));

    EXPECT_NEAR (test::levelAtDb (test::Samples (response).first (4410), 1000.0), -6.0, 0.1);
    EXPECT_LT (test::peakDb (test::skip (response, 4410)), -100.0);
}

TEST (FftConvolver, RampsItsOutputGainOver50Milliseconds)
{
    FftConvolver convolver;
    load (convolver, test::impulse (1), 64);
    convolver.outputGain.setTargetValue (0.0f);
    const auto output = run (convolver, Signal (3000, 1.0f));

    EXPECT_NEAR (output[1102], 0.5f, 0.001f);
    EXPECT_EQ (test::peakDb (test::skip (output, 2205)), test::silenceDb);
}

TEST (FftConvolver, LoadsTheLeftChannelOfAFileAndKeepsItWhenTheNextIsBad)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    FftConvolver convolver;
    const auto loads = [&] (const juce::MemoryBlock& file)
    { return convolver.loadImpulse (file.getData(), file.getSize(), formats); };

    const auto impulse = test::noise (0.5f, 300);
    EXPECT_TRUE (loads (makeWav (test::noise (0.5f, 1000), 100.0))) << "exactly ten seconds";
    EXPECT_TRUE (loads (makeWav (impulse, test::defaultRate)));

    EXPECT_FALSE (loads (makeWav (test::noise (0.5f, 1001), 100.0)));
    EXPECT_FALSE (loads (makeWav (impulse, 0.0)));
    EXPECT_FALSE (loads (makeWav (impulse, 1.0e8)));
    EXPECT_FALSE (loads (makeWav ({ 0.5f, NAN }, test::defaultRate)));
    EXPECT_FALSE (loads (makeWav (test::noise (0.5f, 1000), test::defaultRate, 2000)))
        << "would never be read to its end, and JUCE would name its channels beyond their enumeration";
    EXPECT_FALSE (loads (makeWav (impulse, test::defaultRate, 65)));
    EXPECT_FALSE (loads (makeWav (test::noise (0.5f, 1000), test::defaultRate, 2, 16)))
        << "floats of 16 bits, which JUCE reads as whole numbers";
    EXPECT_FALSE (loads ({ "not a sound", 11 }));

    convolver.prepare (test::defaultRate, 64);
    EXPECT_LT (test::largestDifference (run (convolver, test::impulse (300)), impulse), 1.0e-6);
}
} // namespace
} // namespace cmn
