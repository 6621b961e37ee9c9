#pragma once

#include "dsp/EqProcessor.h"
#include "models/VyrEffectDspChain.h"

namespace vyr
{

/** A stage of equaliser bands, which are added before it plays. */
class VyrEffectDspChain::DspEq : public Dsp
{
public:
    using Dsp::Dsp;

    /** Note that the gain comes before Q here, unlike in cmn::EqProcessor. */
    void addBand (cmn::EQBand::Type type, float frequencyHz, float gainDb,
                  float q = static_cast<float> (cmn::EQBand::defaultQ))
    {
        processor.addBand (type, frequencyHz, q, gainDb);
    }

    void prepare (double sampleRate, int) override { processor.setSampleRate (sampleRate); }

    void process (const juce::MidiBuffer&, const float* input, float* output, int numSamples) override
    {
        processor.process (input, output, numSamples);
    }

protected:
    cmn::EqProcessor processor;
};

} // namespace vyr
