#include "dsp/ChannelResampler.h"

#include "support/Analysis.h"

#include <gtest/gtest.h>

#include <complex>

namespace cmn
{
namespace
{
using test::Signal;

constexpr auto longestBlock = 512;

/** There and back in random blocks, with the level halved in between so that dry input would show. */
Signal roundTrip (ChannelResampler& resampler, Signal signal, int longest = longestBlock)
{
    return test::processInRandomBlocks (std::move (signal), longest,
                                        [&] (float* block, int count)
                                        {
                                            juce::AudioBuffer<float> host (&block, 1, count);
                                            const auto internal = resampler.getInputBlock (host);
                                            EXPECT_LE (std::ssize (internal), resampler.getInternalBlockSize());

                                            for (auto& sample : internal)
                                                sample *= 0.5f;

                                            resampler.resampleOutputBlock (host, int (internal.size()));
                                        });
}

TEST (FastResampler, InterpolatesASineFromItsCentreTapOn)
{
    for (const auto inputRate : { 22050, 48000, 96000 })
    {
        FastResampler resampler;
        ASSERT_TRUE (resampler.createKernel (inputRate, 44100, 96, 1.0 - 2.6 / 96));

        const auto input = test::sine (5000.0, 1.0f, inputRate / 10, inputRate);
        auto output = test::silence (3000);
        EXPECT_EQ (resampler.process (nullptr, resampler.getTaps() - 1, output.data(), 3000).produced, 0);
        const auto done = resampler.process (input.data(), int (input.size()), output.data(), 3000);

        EXPECT_EQ (done.produced, 3000);
        EXPECT_EQ (done.consumed, 2999 * inputRate / 44100 + resampler.getTaps() + 1);
        EXPECT_LT (
            test::largestDifference (test::skip (output, 200), test::skip (test::sine (5000.0, 1.0f, 3000), 200)),
            1.0e-4);
    }
}

/** The plain form: each output frame is the sum of its kernel row times the frames under it, in double precision,
    the first centred on input frame taps - 1 and each next one the ratio of the rates on. */
Signal convolveDirectly (const ResamplerKernel& kernel, int inputRate, int outputRate, const Signal& input,
                         int outputFrames)
{
    Signal output;

    for (int n = 0; n < outputFrames; ++n)
    {
        const auto instant = static_cast<long long> (n) * inputRate;
        const auto row = kernel.getRow (static_cast<int> (instant % outputRate) * kernel.design.phases / outputRate);
        const auto first = static_cast<size_t> (instant / outputRate);
        auto sum = 0.0;

        for (size_t k = 0; k < row.size(); ++k)
            sum += static_cast<double> (row[k]) * input[first + k];

        output.push_back (static_cast<float> (sum));
    }

    return output;
}

TEST (FastResampler, SumsLikeThePlainFormInAnyBlocks)
{
    // Up and down at the rates that devices offer, the longest rows and the shortest. The float sums over up to 560
    // weights, in lanes, stay within a few steps of the last bit of a full-scale sample, some -130 dB.
    constexpr struct
    {
        int inputRate, outputRate, taps;
    } cases[] { { 48000, 44100, 32 }, { 44100, 48000, 32 },  { 96000, 44100, 32 }, { 88200, 44100, 32 },
                { 22050, 44100, 32 }, { 384000, 44100, 32 }, { 44100, 96000, 96 }, { 48000, 44100, 11 } };
    constexpr auto tolerance = 1.0e-6;

    for (const auto& [inputRate, outputRate, taps] : cases)
    {
        SCOPED_TRACE (testing::Message() << inputRate << " to " << outputRate << " Hz, " << taps << " taps");
        FastResampler resampler;
        ASSERT_TRUE (resampler.createKernel (inputRate, outputRate, taps, 1.0 - 2.6 / taps));

        const auto input = test::noise (1.0f, 20000, 7);
        const auto outputFrames =
            static_cast<int> ((std::ssize (input) - 2 * resampler.getTaps()) * outputRate / inputRate);
        Signal output (static_cast<size_t> (outputFrames));
        FramesConverted done;
        juce::Random random (3);

        while (done.produced < outputFrames)
        {
            const auto part = resampler.process (
                input.data() + done.consumed,
                std::min (random.nextInt ({ 0, 300 }), int (input.size()) - done.consumed),
                output.data() + done.produced, std::min (random.nextInt ({ 0, 300 }), outputFrames - done.produced));
            done.consumed += part.consumed;
            done.produced += part.produced;
        }

        const auto expected = convolveDirectly (*resampler.getKernel(), inputRate, outputRate, input, outputFrames);
        EXPECT_LT (test::largestDifference (output, expected), tolerance);
    }
}

TEST (FastResampler, RefusesWhatItHasNoKernelForAndThenDoesNothing)
{
    constexpr struct
    {
        int inputRate, outputRate, taps;
    } cases[] {
        { 0, 44100, 32 }, { 44100, 47999, 32 }, { 768000, 44100, 32 }, { 48000, 44100, 7 }, { 48000, 44100, 97 }
    };

    for (const auto& [inputRate, outputRate, taps] : cases)
    {
        FastResampler resampler;
        ASSERT_TRUE (resampler.setup (48000, 44100, 32));
        EXPECT_EQ (resampler.getTaps(), 35);

        EXPECT_FALSE (resampler.setup (inputRate, outputRate, taps));
        EXPECT_EQ (resampler.process (nullptr, 1000, nullptr, 1000).produced, 0);
    }
}

TEST (ResamplerKernel, IsSharedBetweenLikeDesignsForAsLongAsItIsHeld)
{
    auto kernel = ResamplerKernel::getShared ({ 0.9, 16, 3 });
    EXPECT_EQ (ResamplerKernel::getShared ({ 0.9005, 16, 3 }), kernel);
    EXPECT_NE (ResamplerKernel::getShared ({ 0.902, 16, 3 }), kernel);
    EXPECT_NE (ResamplerKernel::getShared ({ 0.9, 16, 4 }), kernel);

    const std::weak_ptr observer = kernel;
    kernel.reset();
    EXPECT_TRUE (observer.expired());
}

TEST (ChannelResampler, ReturnsACleanSineAtAnyRateAndBlockLengths)
{
    // The last four have no polyphase kernel in one direction or in both.
    for (const auto rate : { 22050.0, 32000.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0, 384000.0,
                             768000.0, 47999.0, 8001.0 })
    {
        for (const auto longest : { 1, 37, longestBlock })
        {
            SCOPED_TRACE (testing::Message() << rate << " Hz, blocks of up to " << longest);
            ChannelResampler resampler (0, 44100.0);
            resampler.prepare (rate, longest);

            const auto output = roundTrip (resampler, test::sine (1000.0, 1.0f, int (rate / 4), rate), longest);
            const auto settled = test::skip (output, int (rate / 50));
            EXPECT_NEAR (test::peakDb (settled), -6.02, 0.05);
            EXPECT_LT (test::residualDb (settled, 1000.0, rate), -80.0);
        }
    }
}

/** How many samples, within half a period, one sine lags behind another of the same frequency. */
double findLag (test::Samples late, test::Samples early, double frequency, double rate)
{
    const auto omega = juce::MathConstants<double>::twoPi * frequency / rate;
    const auto phaseOf = [omega] (test::Samples signal)
    {
        std::complex<double> sum;

        for (size_t i = 0; i < signal.size(); ++i)
            sum += static_cast<double> (signal[i]) * std::polar (1.0, -omega * static_cast<double> (i));

        return std::arg (sum);
    };

    return std::remainder (phaseOf (early) - phaseOf (late), juce::MathConstants<double>::twoPi) / omega;
}

TEST (ChannelResampler, ReportsItsDelayExactlyAtAnyRateAndBlockLengths)
{
    // The last two have no polyphase kernel in one direction; the library's delay is known to the nearest frame.
    constexpr struct
    {
        double rate;
        int latency;
        double tolerance;
    } cases[] { { 44100.0, 0, 1.0e-3 },  { 48000.0, 70, 1.0e-3 }, { 88200.0, 128, 1.0e-3 },  { 96000.0, 140, 1.0e-3 },
                { 22050.0, 64, 1.0e-3 }, { 32000.0, 65, 1.0e-3 }, { 192000.0, 280, 1.0e-3 }, { 384000.0, 558, 1.0e-3 },
                { 47999.0, -1, 0.5 },    { 8001.0, -1, 0.5 } };

    for (const auto& [rate, latency, tolerance] : cases)
    {
        for (const auto longest : { 1, 32, 37, 1024 })
        {
            SCOPED_TRACE (testing::Message() << rate << " Hz, blocks of up to " << longest);
            ChannelResampler resampler (0, 44100.0);
            resampler.prepare (rate, longest);

            if (latency >= 0)
            {
                EXPECT_EQ (resampler.getLatency(), latency);
            }

            // Past the first tenth, where the filters fill, the phase tells the delay to a small part of a frame.
            constexpr auto frequency = 997.0;
            const auto input = test::sine (frequency, 1.0f, int (rate / 2), rate);
            const auto output = roundTrip (resampler, input, longest);
            const auto from = int (rate / 10), length = int (rate / 5);
            const auto played = test::Samples (output).subspan (size_t (from), size_t (length));
            const auto given = test::Samples (input).subspan (size_t (from - resampler.getLatency()), size_t (length));
            EXPECT_NEAR (findLag (played, given, frequency, rate), 0.0, tolerance);
        }
    }
}

TEST (ChannelResampler, KeepsOutWhatTheInternalRateCannotHold)
{
    ChannelResampler resampler (0, 44100.0);
    resampler.prepare (96000.0, longestBlock);
    EXPECT_LT (test::peakDb (test::skip (roundTrip (resampler, test::sine (25000.0, 1.0f, 9600, 96000.0)), 1000)),
               -90.0);
}

TEST (ChannelResampler, ResetLeavesItAsNew)
{
    for (const auto rate : { 48000.0, 47999.0 })
    {
        ChannelResampler resampler (0, 44100.0);
        resampler.prepare (rate, longestBlock);
        const auto input = test::noise (1.0f, 1234);
        const auto first = roundTrip (resampler, input);

        resampler.reset();
        EXPECT_EQ (roundTrip (resampler, input), first);
    }
}

TEST (ChannelResampler, SizesItsBlocksAndStepsAsideAtTheInternalRate)
{
    constexpr struct
    {
        double rate;
        int blockSize, internalBlockSize;
        bool active;
    } cases[] { { 48000.0, 512, 471, true },
                { 48000.0, 480, 442, true },
                { 22050.0, 512, 1024, true },
                { 44100.4, 512, 512, false } };

    ChannelResampler resampler (0, 44100.0);

    for (const auto& [rate, blockSize, internalBlockSize, active] : cases)
    {
        resampler.prepare (rate, blockSize);
        EXPECT_EQ (resampler.getInternalBlockSize(), internalBlockSize);
        EXPECT_EQ (resampler.isActive(), active);
    }
}

TEST (ChannelResampler, ASecondChannelCanPlayTheFirstOnesBlocks)
{
    for (const auto rate : { 44100.0, 48000.0, 384000.0 })
    {
        ChannelResampler left (0, 44100.0), right (1, 44100.0);
        left.prepare (rate, longestBlock);
        right.prepare (rate, longestBlock);

        test::processInRandomBlocks (test::noise (1.0f, 5000), longestBlock,
                                     [&] (float* block, int count)
                                     {
                                         auto other = test::noise (1.0f, count, 2);
                                         float* const channels[] { block, other.data() };
                                         juce::AudioBuffer<float> host (channels, 2, count);

                                         const auto length =
                                             int (right.putOutputBlock (host, left.getInputBlock (host)).size());
                                         left.resampleOutputBlock (host, length);
                                         right.resampleOutputBlock (host, length);
                                         EXPECT_EQ (other, Signal (block, block + count));
                                     });
    }
}
TEST (ChannelResampler, TwoChannelsGoBackTogetherWithTheSamplesOfEachOnItsOwn)
{
    // The last has no polyphase kernel, and the internal rate none at all.
    for (const auto rate : { 48000.0, 96000.0, 22050.0, 47999.0, 44100.0 })
    {
        SCOPED_TRACE (testing::Message() << rate << " Hz");
        std::array<ChannelResampler, 4> resamplers { ChannelResampler (0, 44100.0), ChannelResampler (1, 44100.0),
                                                     ChannelResampler (0, 44100.0), ChannelResampler (1, 44100.0) };

        for (auto& resampler : resamplers)
            resampler.prepare (rate, longestBlock);

        const auto play = [&] (ChannelResampler& left, ChannelResampler& right, bool together)
        {
            Signal played;
            auto other = test::noise (1.0f, 6000, 2);
            size_t done = 0;

            test::processInRandomBlocks (test::noise (1.0f, 6000), longestBlock,
                                         [&] (float* block, int count)
                                         {
                                             float* const channels[] { block, other.data() + done };
                                             juce::AudioBuffer<float> host (channels, 2, count);
                                             const auto length = int (left.getInputBlock (host).size());
                                             right.getInputBlock (host);

                                             if (together)
                                                 left.resampleOutputBlock (host, length, right);
                                             else
                                             {
                                                 left.resampleOutputBlock (host, length);
                                                 right.resampleOutputBlock (host, length);
                                             }

                                             played.insert (played.end(), block, block + count);
                                             played.insert (played.end(), channels[1], channels[1] + count);
                                             done += size_t (count);
                                         });
            return played;
        };

        const auto together = play (resamplers[0], resamplers[1], true);
        EXPECT_EQ (together, play (resamplers[2], resamplers[3], false));
        EXPECT_GT (test::rmsDb (together), -10.0);
    }
}
} // namespace
} // namespace cmn
