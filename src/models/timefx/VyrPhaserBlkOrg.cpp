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
    : GlidingEffect (EffectTypeId::phaserBlkOrg, initialSampleRate, Channels::stereo, parameters)
{
    // Only the oscillator's speed is followed closely, as a straight line between two of its steps would shrink it.
    for (const auto knob : { depth, resonance, frequency, model })
        rampKnobToTunings (knob);
}

void VyrPhaserBlkOrg::reset()
{
    lfo = Lfo();
    states = {};
    tunedKnobs.fill (std::numeric_limits<double>::quiet_NaN());
}

void VyrPhaserBlkOrg::applyKnobs() noexcept
{
    lfo.setFrequency (getKnob (speed), sampleRate);

    // A gliding speed leaves the rest as it was, and its tangent and power.
    const auto depthAhead = getKnobAhead (depth), resonanceAhead = getKnobAhead (resonance);
    const KnobsAhead knobsAhead { depthAhead, resonanceAhead, getKnobAhead (frequency), getKnobAhead (model) };

    if (std::exchange (tunedKnobs, knobsAhead) == knobsAhead)
        return;

    const auto depthPosition = normaliseParameter (depth, static_cast<float> (depthAhead));
    const auto resonancePosition = normaliseParameter (resonance, static_cast<float> (resonanceAhead));
    RampedValues<numTuned, double>::Values tuned {};
    tuned[centre] =
        cmn::warpFrequency (sweep (getPositionAhead (frequency), lowestCentreHz, highestCentreHz), sampleRate);

    for (int entry = 0; const auto& voicing : voicings)
    {
        const auto share = getShareAhead (model, entry++);
        tuned[firstTap + voicing.stages - 1] = share;
        tuned[octaves] += share * voicing.octaves * depthPosition;
        tuned[skew] += share * voicing.skew;
        tuned[loopGain] += share * std::lerp (voicing.leastFeedback, voicing.mostFeedback, resonancePosition);
    }

    // The response is (1 + A) / (1 - loopGain A) for the row's all-pass response A, whose mean power is
    // 2 / (1 - loopGain) over the turns of A.
    tuned[outputGain] = std::sqrt ((1.0 - tuned[loopGain]) / 2.0);
    tuning.rampTo (tuned, getRampLength());
}

double VyrPhaserBlkOrg::getNextCoefficient() noexcept
{
    lfo.advance();
    const auto position = lfo.getSine() - tuning[skew] * juce::square (lfo.getCosine());
    const auto corner = tuning[centre] * std::exp2 (tuning[octaves] * position);
    return (corner - 1.0) / (corner + 1.0);
}

void VyrPhaserBlkOrg::render (std::span<float> left, std::span<float> right) noexcept
{
    for (size_t i = 0; i < left.size(); ++i)
    {
        tuning.step();
        const auto shifted = shift ({ left[i], right[i] }, getNextCoefficient());
        left[i] = static_cast<float> (shifted[0]);
        right[i] = static_cast<float> (shifted[1]);
    }
}

VyrPhaserBlkOrg::Sides VyrPhaserBlkOrg::shift (Sides x, double coefficient) noexcept
{
    // The tapped output is rowGain u + rowOffset for the row's input u, where rowOffset is what the states add, and
    // u is x plus loopGain times the tapped output. Solving for u closes the loop without the delay of a sample,
    // which would fill in the notches.
    const auto loopGain = tuning[Tuned::loopGain];
    auto gain = 1.0, rowGain = 0.0;
    Sides offset {}, rowOffset {};

    for (size_t stage = 0; stage < numStages; ++stage)
    {
        gain *= coefficient;
        rowGain += tuning[firstTap + stage] * gain;

        for (size_t side = 0; side < 2; ++side)
        {
            offset[side] = coefficient * offset[side] + states[stage][side];
            rowOffset[side] += tuning[firstTap + stage] * offset[side];
        }
    }

    const auto loopShare = 1.0 / (1.0 - loopGain * rowGain);
    Sides signal, tapped {};

    for (size_t side = 0; side < 2; ++side)
        signal[side] = (x[side] + loopGain * rowOffset[side]) * loopShare;

    for (size_t stage = 0; stage < numStages; ++stage)
    {
        for (size_t side = 0; side < 2; ++side)
        {
            const auto shifted = coefficient * signal[side] + states[stage][side];
            states[stage][side] = signal[side] - coefficient * shifted;
            signal[side] = shifted;
            tapped[side] += tuning[firstTap + stage] * shifted;
        }
    }

    // Exact notches where the row's response is -1, and peaks raised by the loop where it is 1.
    for (size_t side = 0; side < 2; ++side)
        x[side] = tuning[outputGain] * (x[side] + (1.0 + loopGain) * tapped[side]);

    return x;
}

} // namespace vyr
