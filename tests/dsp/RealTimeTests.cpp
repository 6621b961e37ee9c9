#include "dsp/ChannelResampler.h"
#include "dsp/EqProcessor.h"
#include "dsp/FftConvolver.h"
#include "dsp/FilterOverdrive.h"
#include "dsp/FilterStomp.h"
#include "dsp/MultiBandEQ.h"

#include "support/AllocationGuard.h"
#include "support/Analysis.h"

#include <gtest/gtest.h>

namespace cmn
{
namespace
{
constexpr auto longestBlock = 1024;

/** Counts from the very first block, through blocks of random lengths. */
long countAllocations (const std::function<void (juce::AudioBuffer<float>&)>& process)
{
    auto total = 0L;

    test::processInRandomBlocks (test::strum (0.5f, 20000), longestBlock,
                                 [&] (float* block, int count)
                                 {
                                     auto right = test::noise (0.5f, count);
                                     float* const channels[] { block, right.data() };
                                     juce::AudioBuffer<float> buffer (channels, 2, count);
                                     total += test::countAllocations ([&] { process (buffer); });
                                 });

    return total;
}

TEST (RealTime, TheConvolverAndTheEqualisersDoNotAllocate)
{
    const auto impulse = test::noise (0.01f, 5000);
    FftConvolver convolver;
    convolver.setImpulse (impulse.data(), int (impulse.size()), test::defaultRate);
    convolver.prepare (test::defaultRate, 64);

    EqProcessor eq;
    eq.addBand (EQBand::Type::peak, 1000.0f, 1.0f, 6.0f);
    MultiBandEQ multiBand (10);

    const auto process = [&] (juce::AudioBuffer<float>& buffer)
    {
        convolver.process (buffer.getReadPointer (0), buffer.getWritePointer (1), size_t (buffer.getNumSamples()));
        eq.process (buffer.getReadPointer (1), buffer.getWritePointer (0), buffer.getNumSamples());
        multiBand.process (buffer);
    };

    EXPECT_EQ (countAllocations (process), 0);
}

TEST (RealTime, TheChannelResamplerDoesNotAllocateEvenToReset)
{
    for (const auto rate : { 48000.0, 384000.0 })
    {
        ChannelResampler resampler (0, test::defaultRate);
        resampler.prepare (rate, longestBlock);

        const auto process = [&] (juce::AudioBuffer<float>& buffer)
        {
            resampler.reset();
            resampler.resampleOutputBlock (buffer, int (resampler.getInputBlock (buffer).size()));
        };

        EXPECT_EQ (countAllocations (process), 0) << rate;
    }
}

TEST (RealTime, TheDrivesDoNotAllocateEvenToChangePreset)
{
    FilterOverdrive overdrive (44100.0f);
    FilterStomp stomp (44100.0f);

    for (auto* filter : std::initializer_list<FilterBase*> { &overdrive, &stomp })
    {
        const auto process = [filter, block = 0] (juce::AudioBuffer<float>& buffer) mutable
        {
            filter->loadPreset (block++ % 8);
            filter->processBuffer (buffer);
        };

        EXPECT_EQ (countAllocations (process), 0);
    }
}
} // namespace
} // namespace cmn
