#pragma once

#include "dsp/StateVariableFilter.h"
#include "models/GainRamp.h"
#include "models/GlidingEffect.h"

namespace vyr
{

/** The GuitarEQ. Its bands overlap, so their gains are solved for: the response passes through every slider. */
class VyrGraphEqGuitar final : public GlidingEffect
{
public:
    static constexpr int numBands = 7;

    explicit VyrGraphEqGuitar (double initialSampleRate);

    void setParameter (int index, float value) override;
    void setSampleRate (float newSampleRate) override;

private:
    void reset() override { filters = {}; }
    void applyKnobs() noexcept override;
    void render (std::span<float> samples, std::span<float>) noexcept override;

    /** Sends the filters' gains gliding in place of the sliders' values. */
    void solveBandGains();

    std::array<double, numBands> slidersDb {};
    std::array<cmn::StateVariableFilter, numBands> filters;
    GainRamp outputGain;
};

} // namespace vyr
