#pragma once

#include "dsp/OnePoleFilter.h"
#include "models/GlidingEffect.h"
#include "models/RampedValues.h"
#include "models/timefx/DelayLine.h"
#include "models/timefx/Lfo.h"

namespace vyr
{

/** The Dual Chorus. Side by side, voice A has the left channel and voice B the right. In series, B takes the chorus
    that A made of both channels, and the right side hears B's line at another delay that swings the other way. In the
    two locked modes both voices follow Speed A. */
class VyrBiChorus final : public GlidingEffect
{
public:
    explicit VyrBiChorus (double initialSampleRate);

private:
    /** Where a voice's line is heard, through the voice's tone. */
    struct Tap
    {
        double hear (const DelayLine&, double delay) noexcept;

        cmn::OnePoleFilter lowCut, highCut;
    };

    struct Voice
    {
        DelayLine line;
        Lfo lfo;
        cmn::OnePoleFilter drift;
        Tap tap;
        double delay = 0.0, sway = 0.0;
    };

    void reset() override;
    void applyKnobs() noexcept override;
    void render (std::span<float> left, std::span<float> right) noexcept override;

    double runVoice (Voice&, double input, double modulation) noexcept;

    Voice voiceA, voiceB;
    Tap mirror;
    double mirrorDelay = 0.0;
    DryWetMix mixer;

    /** What the knobs but the speeds tune, along their way between tunings: the lines' swing in samples, the loop's
        gain and the input's, and the routing, which is how far the voices are in series and what voice B takes of
        each oscillator. */
    enum Tuned : size_t
    {
        swing,
        loopGain,
        inputGain,
        inSeries,
        ownShare,
        lockedShare,
        numTuned
    };

    RampedValues<numTuned, double> tuning;

    /** Where Depth, Reso, Mode and Mix were going at the last tuning. */
    using KnobsAhead = std::array<double, 4>;
    KnobsAhead tunedKnobs {};
};

} // namespace vyr
