#include "models/VyrUnknownEffect.h"

#include "models/CopySamples.h"

namespace vyr
{

VyrUnknownEffect::VyrUnknownEffect (double initialSampleRate) : VyrEffectDsp (initialSampleRate)
{
    static constexpr ParamDefRow parameters[] { { "Level", 0, 100, 50 } };
    setParameterTable (parameters);
}

void VyrUnknownEffect::setParameter (int index, float value)
{
    setNormalisedParameter (index, normaliseParameter (index, value));
}

void VyrUnknownEffect::process (const juce::MidiBuffer&, const float* const* inputs, float* const* outputs,
                                int numSamples)
{
    copySamples (inputs[0], outputs[0], numSamples);
}

} // namespace vyr
