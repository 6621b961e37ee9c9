#include "models/tubepreamp/VyrTubePreamp.h"

#include "models/LevelKnob.h"
#include "models/LimitInput.h"

namespace vyr
{
namespace
{

constexpr float mostStageDecibels = 12.0f;

// clang-format off
constexpr ParamDefRow parameters[] {
    { "Schematic",  0, VyrTubePreamp::numSchematics, 0 },
    { "Tone stack", 0, VyrTubePreamp::numToneStacks, 0 },
    { "Stage gain", 0,  40, 20 },
    { "Drive",      0, 100, 50 },
    { "Level",      0,  40, 20 },
    { "Bass",       0, 100, 50 },
    { "Middle",     0, 100, 50 },
    { "Treble",     0, 100, 50 },
    { "Wet/dry",    0, 100, 50 },
    { "Output",     0,  40, 20 },
};
// clang-format on

} // namespace

VyrTubePreamp::VyrTubePreamp (double initialSampleRate) : VyrEffectDspChain (initialSampleRate)
{
    setParameterTable (parameters);
}

VyrTubePreamp::~VyrTubePreamp()
{
    stopUpdates();
}

void VyrTubePreamp::setParameter (int index, float value)
{
    if (index == schematic || index == toneStack)
    {
        setNormalisedParameter (index, value);
        rebuild();
    }
    else
    {
        setParameterOnAudioThread (index, value);
    }
}

void VyrTubePreamp::setParameterOnAudioThread (int index, float value) noexcept
{
    const auto position = normaliseParameter (index, value);

    if (index == output)
    {
        ramps[outputGain].setTargetValue (levelKnobGain (position));
    }
    else if (takesValuesOnAudioThread (index))
    {
        const auto isGain = index == stageGain || index == level;
        knobs[static_cast<size_t> (index)] = isGain ? levelKnobGain (position, mostStageDecibels) : position;
    }
}

void VyrTubePreamp::rebuild()
{
    StageList stages { createSchematic (juce::roundToInt (getNormalisedParameter (schematic))),
                       createToneStack (juce::roundToInt (getNormalisedParameter (toneStack))) };

    std::erase (stages, nullptr);
    updateFilterChain (std::move (stages), true);
}

void VyrTubePreamp::process (const juce::MidiBuffer& midi, const float* const* inputs, float* const* outputs,
                             int numSamples)
{
    const juce::ScopedNoDenormals noDenormals;

    std::transform (inputs[0], inputs[0] + numSamples, outputs[0], limitInput);
    VyrEffectDspChain::process (midi, outputs, outputs, numSamples);
}

} // namespace vyr
