#include "models/timefx/VyrPhaserBlkOrg.h"

#include "dsp/OnePoleFilter.h"
#include "models/timefx/RackRows.h"

namespace vyr
{
namespace
{

enum Parameter
{
    speed,
    depth,
    resonance,
    frequency,
    model
};

constexpr auto parameters = withSpareRows<6> ({ speedRow ("Speed", 5),
                                                { "Depth", 0, 100, 100 },
                                                { "Reso", 0, 100, 26 },
                                                { "Freq", 1, 10, 5, 0.1f },
                                                { "Model", 0, 2, 0 } });

struct Voicing
{
    size_t stages;
    double octaves; // to either side of the centre, at full depth
    double skew;    // above 0 the sweep lingers at the bottom, below 0 at the top
    double leastFeedback;
    double mostFeedback;
};

constexpr Voicing voicings[] {
    { 8, 1.5, 0.0, 0.0, 0.88 },    // even and glassy
    { 4, 1.25, -0.22, 0.0, 0.75 }, // warm, with a quick dip
    { 6, 1.8, 0.22, 0.2, 0.85 },   // wide and throaty
};

constexpr auto lowestCentreHz = 250.0, highestCentreHz = 2500.0;

} // namespace

VyrPhaserBlkOrg::VyrPhaserBlkOrg (double initialSampleRate)
    : GlidingEffect (EffectTypeId::phaserBlkOrg, initialSampleRate, Channels::mono, parameters)
{
}

void VyrPhaserBlkOrg::reset()
{
    lfo = Lfo();
    states = {};
    lastShifted = 0.0;
}

void VyrPhaserBlkOrg::applyKnobs() noexcept
{
    lfo.setFrequency (getKnob (speed), sampleRate);
    centre = cmn::warpFrequency (sweep (getPosition (frequency), lowestCentreHz, highestCentreHz), sampleRate);
    octaves = skew = loopGain = 0.0;

    for (int entry = 0; const auto& voicing : voicings)
    {
        const auto share = getShare (model, entry++);
        taps[voicing.stages - 1] = share;
        octaves += share * voicing.octaves * getPosition (depth);
        skew += share * voicing.skew;
        loopGain += share * std::lerp (voicing.leastFeedback, voicing.mostFeedback, getPosition (resonance));
    }

    // Feedback raises the mean power of the shifted signal by this much.
    wetGain = std::sqrt (1.0 - loopGain * loopGain);
}

double VyrPhaserBlkOrg::getNextCoefficient() noexcept
{
    lfo.advance();
    const auto position = lfo.getSine() - skew * juce::square (lfo.getCosine());
    const auto corner = centre * std::exp2 (octaves * position);
    return (corner - 1.0) / (corner + 1.0);
}

void VyrPhaserBlkOrg::render (std::span<float> samples, std::span<float>) noexcept
{
    // The notches take out half of the power of the plain mean.
    constexpr auto outputGain = std::numbers::sqrt2 / 2.0;

    for (auto& x : samples)
    {
        const auto coefficient = getNextCoefficient();
        auto signal = x + loopGain * std::exchange (lastShifted, 0.0);

        for (size_t stage = 0; stage < numStages; ++stage)
        {
            const auto shifted = coefficient * signal + states[stage];
            states[stage] = signal - coefficient * shifted;
            signal = shifted;
            lastShifted += taps[stage] * shifted;
        }

        x = static_cast<float> (outputGain * (x + wetGain * lastShifted));
    }
}

} // namespace vyr
