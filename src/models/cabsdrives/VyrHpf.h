#pragma once

#include "dsp/StateVariableFilter.h"
#include "models/GlidingEffect.h"

namespace vyr
{

/** A high-pass filter of 12 dB an octave. */
class VyrHpf final : public GlidingEffect
{
public:
    explicit VyrHpf (double initialSampleRate)
        : GlidingEffect (EffectTypeId::hpf, initialSampleRate, Channels::mono, parameters)
    {
    }

private:
    static constexpr int corner = 0;
    static constexpr ParamDefRow parameters[] { { "Corner", 1, 2000, 1, 1, "Hz", ParamDefRow::Kind::hertz } };

    void reset() override { filter = {}; }
    void applyKnobs() noexcept override { filter.setHighPass (getKnob (corner), filter.flatQ, sampleRate); }

    void render (std::span<float> samples, std::span<float>) noexcept override
    {
        for (auto& x : samples)
            x = static_cast<float> (filter.process (x));
    }

    cmn::StateVariableFilter filter;
};

} // namespace vyr
