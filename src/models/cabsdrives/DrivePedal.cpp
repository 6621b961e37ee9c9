#include "models/cabsdrives/DrivePedal.h"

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

void DrivePedal::applyLevel (double defaultGainDb, int index) noexcept
{
    outputGain = decibelsToGain (defaultGainDb) * volumeTaper (getKnob (index) / getParameterDefault (index));
}

void DrivePedal::render (std::span<float> samples, std::span<float>) noexcept
{
    static_assert (longestPiece <= Oversampler::maxBlockLength);

    emphasise (samples);

    distort (oversampling.processUp (samples));
    oversampling.processDown (samples);

    shapeTone (samples);
    transform (samples, [this] (double x) { return outputGain * outputCapacitor.highPass (x); });
}

} // namespace vyr
