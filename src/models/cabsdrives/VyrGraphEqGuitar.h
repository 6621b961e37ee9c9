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

    /** Any thread. A slider only stores its value: the audio thread solves the bands' gains from its next block on. */
    void setParameter (int index, float value) noexcept override;
    void setSampleRate (float newSampleRate) override;

private:
    void reset() override;
    void takeKnobs() noexcept override;
    void applyKnobs() noexcept override;
    void render (std::span<float> samples, std::span<float>) noexcept override;

    /** Takes the sliders' values for a new solve. */
    void takeSliders() noexcept;

    /** Carries the solve on for up to the given rounds, and sends the filters' gains gliding to where it has got. */
    void solveBandGains (int rounds) noexcept;

    /** The most rounds that a solve takes from the sliders' last move, and that one block gives it: a slider's step
        settles in 7 to 13 rounds, which cost more than the block's sound, and the gains glide anyway. */
    static constexpr int mostRounds = 24, roundsABlock = 4;

    std::array<std::atomic<float>, numBands> slidersDb {};
    std::atomic<bool> slidersMoved { false };

    /** For each band's filter at each band's centre, the parts of its response that its gain does not move: the
        squares of 1 - w^2 and of w / Q, w being the centre against the filter's corner, both warped. */
    struct Response
    {
        double plain, band;
    };

    std::array<std::array<Response, numBands>, numBands> responses {};

    /** The sliders and the filters' gains as powers, the squares of the half-gains, and the solve's rounds still
        to go. Audio thread, but while no audio runs. */
    std::array<double, numBands> sliderPowers {}, solvedGains {};
    int roundsLeft = 0;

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
