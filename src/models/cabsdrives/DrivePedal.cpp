#include "models/cabsdrives/DrivePedal.h"

#include "dsp/WideVectors.h"

namespace vyr
{
namespace
{

/** Takes out the offset that lopsided clipping leaves. */
constexpr auto outputCapacitorHz = 20.0;

} // namespace

DrivePedal::DrivePedal (EffectTypeId id, double initialSampleRate, std::span<const ParamDefRow> rows)
    : GlidingEffect (id, initialSampleRate, Channels::mono, rows)
{
}

void DrivePedal::reset()
{
    oversampling.reset();
    outputCapacitor = {};
    outputCapacitor.setCorner (outputCapacitorHz, sampleRate);
    resetCircuit();
}

void DrivePedal::applyLevel (double defaultGainDb, int index, bool ramps) noexcept
{
    const auto knob = ramps ? getKnobAhead (index) : getKnob (index);
    outputGain.rampTo ({ decibelsToGain (defaultGainDb) * volumeTaper (knob / getParameterDefault (index)) },
                       ramps ? getRampLength() : 0);
}

void DrivePedal::render (std::span<float> samples, std::span<float>) noexcept
{
    static_assert (longestPiece <= Oversampler::maxBlockLength);

    emphasise (samples);

    distort (raiseRate (samples));
    lowerRate (samples);

    shapeTone (samples);
    if (outputGain.isRamping())
    {
        transform (samples,
                   [this] (double x)
                   {
                       outputGain.step();
                       return outputGain[0] * outputCapacitor.highPass (x);
                   });
    }
    else
    {
        transform (samples, [this, gain = outputGain[0]] (double x) { return gain * outputCapacitor.highPass (x); });
    }
}

// The half-band filters' chains of sections need far fewer copies between registers with AVX's three-operand
// instructions.

VORDA_WIDE_VECTORS std::span<float> DrivePedal::raiseRate (std::span<const float> samples) noexcept
{
    return oversampling.processUp (samples);
}

VORDA_WIDE_VECTORS void DrivePedal::lowerRate (std::span<float> samples) noexcept
{
    oversampling.processDown (samples);
}

} // namespace vyr
