#pragma once

#include "base/ResourceId.h"
#include "dsp/StateVariableFilter.h"
#include "models/VyrEffectDspChain.h"

namespace vyr
{

/** The base of the cabinets and the IR Processor: one impulse, two cuts on its sound, then Mix and Level.

    A new impulse is decoded on the model's own thread and faded in. Without a readable one the signal goes straight
    to the cuts.
*/
class ImpulseEffect : public VyrEffectDspChain
{
public:
    void setParameter (int index, float value) override;

    /** The cuts, Mix and Level, which only set ramps' targets; the choices of impulse build new stages. */
    bool takesValuesOnAudioThread (int index) const noexcept override;
    void setParameterOnAudioThread (int index, float value) noexcept override;

    void prepare (double newSampleRate, int newBlockSize) override;
    void process (const juce::MidiBuffer&, const float* const* inputs, float* const* outputs, int numSamples) override;

protected:
    /** Gives the bytes of an impulse (see ImpulseData). Called on any thread but the audio thread. */
    using ImpulseLoader = std::function<juce::MemoryBlock()>;

    /** The last four rows of every subclass's table. */
    static constexpr ParamDefRow lowCutRow (float defaultHz)
    {
        return { "loCut", 0, 250, defaultHz, 1, "Hz", ParamDefRow::Kind::hertz };
    }

    static constexpr ParamDefRow highCutRow { "hiCut", 0.5f, 20, 20, 0.5f, "kHz" };
    static constexpr ParamDefRow mixRow { "Mix", 0, 100, 100 };
    static constexpr ParamDefRow levelRow { "Volume", -20, 20, 0, 1, "dB", ParamDefRow::Kind::decibels };

    explicit ImpulseEffect (double initialSampleRate);

    /** One of the rows in front of the last four has been set. */
    virtual void choiceChanged() {}

    void setImpulse (ImpulseLoader);

    /** Takes the impulse of a family of resources that is ordered by the rows in front of the last four. */
    void chooseImpulse (cmn::ResourceRange family);

private:
    class ImpulseStage;

    int getNumChoices() const noexcept;
    void tuneCuts (float lowHz, float highKilohertz) noexcept;
    bool cutTargetsHaveChanged() noexcept;
    size_t getSamplesPerTuning() noexcept;

    int chosenImpulse = -1;
    std::vector<float> dry;
    std::vector<double> wet;
    cmn::StateVariableFilter lowCutFilter, highCutFilter;
    float tunedLowHz = 0.0f, tunedHighKilohertz = 0.0f, lowCutStep = 0.0f, highCutStep = 0.0f;

    /** While a cut glides: where they were going at the last tuning, and the samples until the next. Under 6 ms
        apart even at 44.1 kHz, so that a cut that has arrived is heard there soon after. */
    static constexpr size_t longestTuning = 256;
    float tunedLowTarget = 0.0f, tunedHighTarget = 0.0f;
    size_t samplesPerTuning = 1, samplesUntilTuning = 0;
    bool isTuned = false;
};

} // namespace vyr
