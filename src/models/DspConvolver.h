#pragma once

#include "dsp/FftConvolver.h"
#include "models/VyrEffectDspChain.h"

namespace vyr
{

/** A convolution stage. The model gives it its impulse and its gain before handing it to updateFilterChain(). */
class VyrEffectDspChain::DspConvolver : public Dsp
{
public:
    using Dsp::Dsp;

    void prepare (double sampleRate, int blockSize) override { convolver.prepare (sampleRate, blockSize); }

    void process (const juce::MidiBuffer&, const float* input, float* output, int numSamples) override
    {
        convolver.process (input, output, static_cast<size_t> (numSamples));

        if (gain != 1.0f)
            juce::FloatVectorOperations::multiply (output, gain, numSamples);
    }

    cmn::FftConvolver convolver;
    float gain = 1.0f;
};

} // namespace vyr
