#pragma once

#include "engine/VyrFilterChain.h"
#include "support/AllocationGuard.h"
#include "support/Analysis.h"

#include <gtest/gtest.h>

namespace test
{

inline constexpr int chainBlockSize = 64;

struct Stereo
{
    Signal left, right;

    bool operator== (const Stereo&) const = default;
};

inline Stereo constant (float left, float right, size_t length)
{
    return { Signal (length, left), Signal (length, right) };
}

/** Plays a prepared chain in place, in blocks of random lengths, and checks that it never allocates. */
inline Stereo play (vyr::VyrFilterChain& chain, Stereo signal)
{
    const juce::ScopedNoDenormals noDenormals;
    const juce::MidiBuffer midi;
    const auto mono = silence (chainBlockSize);
    auto* right = signal.right.data();

    signal.left = processInRandomBlocks (
        signal.left, chainBlockSize,
        [&] (float* left, int count)
        {
            EXPECT_EQ (countAllocations (
                           [&] {
                               chain.process ({ midi, left, right, mono.data(), left, right, count });
                           }),
                       0);
            right += count;
        });

    return signal;
}

/** Multiplies by its one parameter. */
struct Scaler final : vyr::VyrEffectDsp
{
    Scaler (float factor, int numChannels) : VyrEffectDsp (defaultRate)
    {
        static constexpr vyr::ParamDefRow parameters[] { { "Factor", -10, 10, 1 } };
        numInputs = numOutputs = numChannels;
        setParameterTable (parameters);
        setParameterValue (0, factor, false);
    }

    vyr::EffectTypeId getTypeId() const override { return vyr::EffectTypeId::none; }
    void setParameter (int, float) override {}

    void process (const juce::MidiBuffer&, const float* const* inputs, float* const* outputs, int numSamples) override
    {
        samplesProcessed += numSamples;

        for (int channel = 0; channel < numOutputs; ++channel)
            juce::FloatVectorOperations::multiply (outputs[channel], inputs[channel], getParameterValue (0),
                                                   numSamples);
    }

    int samplesProcessed = 0;
};

inline std::shared_ptr<vyr::VyrFilter> makeScaler (float factor, int numChannels = 2)
{
    return std::make_shared<vyr::VyrFilter> (std::make_shared<Scaler> (factor, numChannels));
}

inline vyr::VyrFilterChain makeChain (const vyr::FilterList& filters, double rate = defaultRate)
{
    vyr::VyrFilterChain chain;

    for (const auto& filter : filters)
        chain.addFilter (filter);

    chain.prepare (rate, chainBlockSize);
    return chain;
}

} // namespace test
