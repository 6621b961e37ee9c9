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

    /** Any thread. A slider only stores its value: the audio thread solves the bands' gains before its next block. */
    void setParameter (int index, float value) noexcept override;
    void setSampleRate (float newSampleRate) override;

private:
    void reset() override;
    void takeKnobs() noexcept override;
    void applyKnobs() noexcept override;
    void render (std::span<float> samples, std::span<float>) noexcept override;

    /** Sends the filters' gains gliding in place of the sliders' values. */
    void solveBandGains() noexcept;

    std::array<std::atomic<float>, numBands> slidersDb {};
    std::atomic<bool> slidersMoved { false };

    /** For each band's filter at each band's centre, the parts of its response that its gain does not move: the
        squares of 1 - w^2 and of w / Q, w being the centre against the filter's corner, both warped. */
    struct Response
    {
        double plain, band;
    };

    std::array<std::array<Response, numBands>, numBands> responses {};

    /** The filters' gains as powers, as the last solve left them. Audio thread, but while no audio runs. */
    std::array<double, numBands> solvedGains {};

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
