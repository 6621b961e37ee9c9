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
    /** A knob only stores its value, which the audio thread takes up before its next block. */
    void setParameter (int index, float value) override;
    void prepare (double newSampleRate, int newBlockSize) override;
    void setSampleRate (float newSampleRate) override;
    void process (const juce::MidiBuffer&, const float* const* inputs, float* const* outputs, int numSamples) override;

    /** The knobs, which only set the targets of the core's ramps. */
    bool takesValuesOnAudioThread (int index) const noexcept override
    {
        return juce::isPositiveAndBelow (index, AmpRow::numKnobs);
    }
    void setParameterOnAudioThread (int index, float value) noexcept override;

    /** Audio thread. Ends every glide. */
    void jumpToKnobs() noexcept
    {
        takeKnobs();
        core.jumpToKnobs();
    }

private:
    AmpModelData loadModelData();

    /** A row's latest value, as a position 0..1 or in its own unit, within its range. */
    float getPosition (int row) const noexcept { return normaliseParameter (row, getValue (row)); }
    float getValue (int row) const noexcept { return getNormalisedParameter (row); }
    float getTenths (int row) const noexcept { return 0.1f * getValue (row); }

    /** The rows that the knobs' targets come from, which either thread may set: the knobs, then the gain's taper. */
    static constexpr int numKnobRows = AmpRow::numKnobs + 2;
    static int findKnobRow (int row) noexcept;
    float getKnobPosition (int row) const noexcept;
    void storeKnob (int row, float value) noexcept;

    /** Audio thread. */
    void takeKnobs() noexcept;
    void updateKnobs() noexcept;
    void updateVoicing() noexcept;
    void updateOutputStages() noexcept;
    void designBandLimit (double rate);

    const AmpHead& head;
    const AmpParameterTable parameters;

    std::array<std::atomic<float>, numKnobRows> knobRows {};
    std::atomic<bool> knobsMoved { false };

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
