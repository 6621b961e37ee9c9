#pragma once

#include "dsp/OnePoleFilter.h"
#include "models/GlidingEffect.h"
#include "models/RampedValues.h"
#include "models/timefx/DelayLine.h"
#include "models/timefx/FadingDelayTime.h"
#include "models/timefx/Lfo.h"

namespace vyr
{

/** The ModDly: an echo for each channel, whose repeats grow darker and drift a few cents, a quarter of a cycle apart
    on the two sides. The loop limits itself, so full feedback holds on without building up. */
class VyrModDelay final : public GlidingEffect
{
public:
    explicit VyrModDelay (double initialSampleRate);

private:
    /** The two channels side by side, the left first, which the compiler works on as one. */
    typedef double Pair __attribute__ ((vector_size (2 * sizeof (double))));

    /** The filters' memories of both echoes. */
    struct Charges
    {
        Pair drift {}, lowCut {}, highCut {};
    };

    /** What the knobs set that ramps from one tuning to the next, both channels alike. */
    enum Tuning
    {
        loopGain,
        highCutShare
    };

    void reset() override;
    void applyKnobs() noexcept override;
    void render (std::span<float> left, std::span<float> right) noexcept override;

    double getWantedDelay() const noexcept;
    Pair runEchoes (Pair input, Pair delayed, Charges&) noexcept;

    std::array<DelayLine, 2> lines;
    Charges charges;
    double driftShare = 0.0, lowCutShare = 0.0;
    FadingDelayTime delay;
    Lfo lfo;
    DryWetMix mixer;
    RampedValues<2> tuning;
    double swing = 0.0;
};

} // namespace vyr
