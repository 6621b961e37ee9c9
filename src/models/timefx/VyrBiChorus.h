#pragma once

#include "dsp/OnePoleFilter.h"
#include "models/GlidingEffect.h"
#include "models/timefx/DelayLine.h"
#include "models/timefx/Lfo.h"

namespace vyr
{

/** The Dual Chorus. Side by side, voice A has the left channel and voice B the right. In series, B takes the chorus
    that A made of both channels. In the two locked modes both voices follow Speed A. */
class VyrBiChorus final : public GlidingEffect
{
public:
    explicit VyrBiChorus (double initialSampleRate);

private:
    struct Voice
    {
        DelayLine line;
        Lfo lfo;
        cmn::OnePoleFilter drift, lowCut, highCut;
        double delay = 0.0;
    };

    void reset() override;
    void applyKnobs() noexcept override;
    void render (std::span<float> left, std::span<float> right) noexcept override;

    double runVoice (Voice&, double input, double modulation) noexcept;

    Voice voiceA, voiceB;
    DryWetMix mixer;
    double swing = 0.0, loopGain = 0.0, inputGain = 1.0;

    /** The routing: how far the voices are in series, and what voice B takes of each oscillator. */
    double inSeries = 0.0, ownShare = 1.0, lockedShare = 0.0;
};

} // namespace vyr
