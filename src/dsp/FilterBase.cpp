#include "dsp/FilterBase.h"

namespace cmn
{

void FilterBase::processBuffer (juce::AudioBuffer<float>& buffer, RightInput rightInput) noexcept
{
    const auto numChannels = buffer.getNumChannels();

    if (numChannels != 1 && numChannels != 2)
        return;

    auto* const left = buffer.getWritePointer (0);
    auto* const right = numChannels == 2 ? buffer.getWritePointer (1) : nullptr;
    process (left, right != nullptr && rightInput == RightInput::firstChannel ? left : right, left, right,
             buffer.getNumSamples());
}

void FilterBase::setParameterNormalised (int index, float value)
{
    setParameter (index, juce::roundToInt (value * fullScale));
}

float FilterBase::getParameterNormalised (int index) const
{
    return std::clamp (toFraction (getParameter (index)), 0.0f, 1.0f);
}

} // namespace cmn
