#pragma once

#include "dsp/StateVariableFilter.h"
#include "models/GainRamp.h"
#include "models/GlidingEffect.h"
#include "models/RampedValues.h"

namespace vyr
{

/** The GuitarEQ. Its bands overlap, so their gains are solved for: the response passes through every slider. */
class VyrGraphEqGuitar final : public GlidingEffect
{
public:
    static constexpr int numBands = 7;

    explicit VyrGraphEqGuitar (double initialSampleRate);

    void setParameter (int index, float value) override;

    /** A slider's gain is solved for with the others', which is no work for the audio thread. */
    bool takesValuesOnAudioThread (int index) const noexcept override
    {
        return index >= numBands && GlidingEffect::takesValuesOnAudioThread (index);
    }
    void setSampleRate (float newSampleRate) override;

private:
    void reset() override;
    void applyKnobs() noexcept override;
    void render (std::span<float> samples, std::span<float>) noexcept override;

    /** Sends the filters' gains gliding in place of the sliders' values. */
    void solveBandGains();

    std::array<double, numBands> slidersDb {};

    /** The bands are state-variable peaks in series (see cmn::StateVariableFilter::setPeak), whose corners stay
        where they are: only their damping, scale and band gain move with a slider, and ramp side by side, all
        bands' in a few vector instructions a sample. */
    enum Coefficient : size_t
    {
        damping,
        scale,
        bandGain,
        numCoefficients
    };

    RampedValues<numCoefficients * numBands, double> coefficients;

    /** Along a ramp the coefficients step once in a few samples, which a state-variable filter takes as smoothly:
        at every sample their steps cost a sixth of the block. */
    static constexpr size_t samplesPerStep = 4;
    size_t samplesUntilStep = 0;
    std::array<double, numBands> corners {}, bandStates {}, lowStates {};
    GainRamp outputGain;
};

} // namespace vyr
