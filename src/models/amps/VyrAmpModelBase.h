#pragma once

#include "models/VyrEffectDsp.h"
#include "models/amps/AmpCore.h"
#include "models/amps/AmpParameters.h"
#include "models/amps/AmpSaturationStage.h"
#include "models/amps/HalfBandOversampler.h"
#include "models/amps/ParametricFilter.h"
#include "models/amps/SectionWave.h"

#include <juce_dsp/juce_dsp.h>

namespace vyr
{

/** Any one of the amplifier heads in AmpHeadTable: the core, a five-band equaliser and the saturation stage. This class
    turns the parameter rows into their settings.

    A head is built for one sample rate. Only the equaliser and a circuit tone stack follow a later one.
*/
class VyrAmpModelBase final : public VyrEffectDsp
{
public:
    VyrAmpModelBase (EffectTypeId, double initialSampleRate);

    EffectTypeId getTypeId() const override { return head.typeId; }
    void setParameter (int index, float value) override;
    void prepare (double newSampleRate, int newBlockSize) override;
    void setSampleRate (float newSampleRate) override;
    void process (const juce::MidiBuffer&, const float* const* inputs, float* const* outputs, int numSamples) override;

    /** Audio thread. Ends every glide. */
    void jumpToKnobs() noexcept { core.jumpToKnobs(); }

private:
    AmpModelData loadModelData();

    /** A row's latest value, as a position 0..1 or in its own unit, within its range. */
    float getPosition (int row) const noexcept { return normaliseParameter (row, getValue (row)); }
    float getValue (int row) const noexcept { return getNormalisedParameter (row); }
    float getTenths (int row) const noexcept { return 0.1f * getValue (row); }

    void updateKnobs() noexcept;
    void updateVoicing() noexcept;
    void updateOutputStages() noexcept;
    void designBandLimit (double rate);

    const AmpHead& head;
    const AmpParameterTable parameters;

    AmpCore core;
    std::array<ParametricFilter, 5> outputFilters;
    void processSaturation (float* samples, int numSamples) noexcept;
    void processBandLimit (float* samples, int numSamples) noexcept;

    /** The saturation stage runs at twice the rate, so that the edges it bends fold back less. */
    static constexpr int saturationPieceLength = HalfBandOversampler<float>::maxBlockLength;
    AmpSaturationStage saturationStage;
    HalfBandOversampler<float> saturationRate;
    bool wasSaturating = false;

    /** An elliptic low-pass of up to this many sections, which run as a wavefront. */
    static constexpr size_t bandLimitSections = 3;
    SectionWave<SectionOutput::plain> bandLimit;
};

} // namespace vyr
