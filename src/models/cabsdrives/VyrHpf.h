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
        // A design takes a tangent, which costs a tenth of a block of the filter: it glides from one design to the
        // next over the longest pieces, in steps short enough that no step is heard.
        rampToTunings (longestRetuning);
    }

private:
    static constexpr int corner = 0;
    static constexpr ParamDefRow parameters[] { { "Corner", 1, 2000, 1, 1, "Hz", ParamDefRow::Kind::hertz } };

    /** Along a glide, the filter's tuning steps once in this many samples. */
    static constexpr int samplesPerStep = 16;

    void reset() override { filter = glide = {}; }

    void applyKnobs() noexcept override
    {
        cmn::StateVariableFilter tuned;
        tuned.setHighPass (getKnobAhead (corner), tuned.flatQ, sampleRate);
        glide.glideTo (tuned, static_cast<int> (getRampLength()));
        samplesUntilStep = 0;

        if (! glide.isGliding())
            filter.glideTo (glide, 0);
    }

    void render (std::span<float> samples, std::span<float>) noexcept override
    {
        while (glide.isGliding() && ! samples.empty())
        {
            if (samplesUntilStep == 0)
            {
                glide.skipGlide (samplesPerStep);
                filter.glideTo (glide, 0);
                samplesUntilStep = samplesPerStep;
            }

            const auto count = std::min (samples.size(), samplesUntilStep);
            filterSamples (samples.first (count));
            samples = samples.subspan (count);
            samplesUntilStep -= count;
        }

        filterSamples (samples);
    }

    void filterSamples (std::span<float> samples) noexcept
    {
        for (auto& x : samples)
            x = static_cast<float> (filter.process (x));
    }

    size_t samplesUntilStep = 0;

    /** The filter plays; the glide only holds the tuning along the way from one design to the next. */
    cmn::StateVariableFilter filter, glide;
};

} // namespace vyr
