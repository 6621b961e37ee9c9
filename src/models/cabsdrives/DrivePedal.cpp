#include "models/cabsdrives/DrivePedal.h"

namespace vyr
{
namespace
{

constexpr size_t numDoublings = 2;

/** Takes out the offset that lopsided clipping leaves. */
constexpr auto outputCapacitorHz = 20.0;

} // namespace

DrivePedal::DrivePedal (EffectTypeId id, double initialSampleRate, std::span<const ParamDefRow> rows)
    : GlidingEffect (id, initialSampleRate, Channels::mono, rows),
      oversampling (1, numDoublings, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR)
{
}

void DrivePedal::reset()
{
    oversampling.initProcessing (longestPiece);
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
    auto* const channel = samples.data();
    juce::dsp::AudioBlock<float> block (&channel, 1, samples.size());

    emphasise (samples);

    const auto raised = oversampling.processSamplesUp (block);
    distort ({ raised.getChannelPointer (0), raised.getNumSamples() });
    oversampling.processSamplesDown (block);

    shapeTone (samples);
    transform (samples, [this] (double x) { return outputGain * outputCapacitor.highPass (x); });
}

} // namespace vyr
