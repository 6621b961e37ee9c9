#pragma once

#include "models/VyrEffectDspChain.h"

namespace vyr
{

/** A preamplifier of two stages: one of eighteen tube circuits, then one of eleven tone stacks. Choosing another fades
    to new stages; the knobs reach those that play. */
class VyrTubePreamp final : public VyrEffectDspChain
{
public:
    enum Row : int
    {
        schematic, // counted from 1; 0 is none
        toneStack, // likewise
        stageGain,
        drive,
        level,
        bass,
        middle,
        treble,
        wetDry,
        output
    };

    static constexpr int numSchematics = 18, numToneStacks = 11;

    explicit VyrTubePreamp (double initialSampleRate);
    ~VyrTubePreamp() override;

    EffectTypeId getTypeId() const override { return EffectTypeId::tubePreamp; }
    void setParameter (int index, float value) override;

    /** The knobs, which the stages and the output's ramp follow; not the choices of stages. */
    bool takesValuesOnAudioThread (int index) const noexcept override { return index >= stageGain && index <= output; }
    void setParameterOnAudioThread (int index, float value) noexcept override;
    void process (const juce::MidiBuffer&, const float* const* inputs, float* const* outputs, int numSamples) override;

private:
    template <typename Layout>
    class PreampSchematic;

    template <typename Network>
    class PreampToneStack;

    // Null for an index that names none, or if a tube has no table.
    std::shared_ptr<Dsp> createSchematic (int index);
    std::shared_ptr<Dsp> createToneStack (int index);

    void rebuild();

    /** By row, for the stages to follow: gains for stageGain and level, positions 0..1 for the rest. */
    std::array<std::atomic<float>, output> knobs {};
};

} // namespace vyr
