#pragma once

#include "dsp/StateVariableFilter.h"
#include "models/GlidingEffect.h"
#include "models/RampSteps.h"

namespace vyr
{

/** A high-pass filter of 12 dB an octave. */
class VyrHpf final : public GlidingEffect
{
public:
    explicit VyrHpf (double initialSampleRate)
        : GlidingEffect (EffectTypeId::hpf, initialSampleRate, Channels::mono, parameters)
    {
        // A design takes a tangent, which costs a tenth of a block of the filter: it glides from one design to the
        // next over the longest pieces, in steps short enough that no step is heard.
        rampToTunings (longestRetuning);
    }

private:
    static constexpr int corner = 0;
    static constexpr ParamDefRow parameters[] { { "Corner", 1, 2000, 1, 1, "Hz", ParamDefRow::Kind::hertz } };

    void reset() override { filter = glide = {}; }

    void applyKnobs() noexcept override
    {
        cmn::StateVariableFilter tuned;
        tuned.setHighPass (getKnobAhead (corner), tuned.flatQ, sampleRate);
        glide.glideTo (tuned, static_cast<int> (steps.restart (getRampLength()) * samplesPerStep));

        if (! glide.isGliding())
            filter.glideTo (glide, 0);
    }

    void render (std::span<float> samples, std::span<float>) noexcept override
    {
        steps.play (
            samples, {}, [this] { return glide.isGliding(); },
            [this]
            {
                glide.skipGlide (samplesPerStep);
                filter.glideTo (glide, 0);
            },
            [this] (std::span<float> run, std::span<float>) { filterSamples (run); });
    }

    void filterSamples (std::span<float> samples) noexcept
    {
        for (auto& x : samples)
            x = static_cast<float> (filter.process (x));
    }

    /** Along a glide, the filter's tuning steps once in this many samples. */
    static constexpr int samplesPerStep = 16;
    RampSteps steps { samplesPerStep };

    /** The filter plays; the glide only holds the tuning along the way from one design to the next. */
    cmn::StateVariableFilter filter, glide;
};

} // namespace vyr
