#include "models/VyrEffectDsp.h"

#include "base/BinResManager.h"
#include "res/Tables.h"

#include <bit>

namespace vyr
{

VyrEffectDsp::VyrEffectDsp (double initialSampleRate) : sampleRate (static_cast<float> (initialSampleRate)) {}

void VyrEffectDsp::prepare (double newSampleRate, int newBlockSize)
{
    blockSize = newBlockSize;
    setSampleRate (static_cast<float> (newSampleRate));
}

juce::MemoryBlock VyrEffectDsp::loadResource (int resourceId)
{
    juce::MemoryBlock bytes;
    cmn::BinResManager::getResource (resourceId, bytes);
    return bytes;
}

void VyrEffectDsp::initStateBlock (size_t stateSize, const juce::MemoryBlock& ownData)
{
    constexpr float decayMilliseconds = 40.0f;

    auto bytes = loadResource (res::vectorConstants);
    const auto decayIndex = bytes.getSize() / sizeof (float);

    for (const auto& section : { loadResource (res::runtimeState), ownData })
        bytes.append (section.getData(), section.getSize());

    jassert (bytes.getSize() == sharedStateSize + ownData.getSize() && bytes.getSize() <= stateSize);

    stateBlock.assign ((std::max (stateSize, bytes.getSize()) + sizeof (float) - 1) / sizeof (float), 0.0f);
    bytes.copyTo (stateBlock.data(), 0, bytes.getSize());

    decayCoefficient = calcDecayCoefficient (decayMilliseconds);
    stateBlock[decayIndex] = decayCoefficient;
    modelData = std::span (stateBlock).subspan (sharedStateSize / sizeof (float));
}

void VyrEffectDsp::setParameterTable (std::span<const ParamDefRow> rows)
{
    paramTable = rows;
    values.assign (rows.size(), 0.0f);
    normalisedValues.assign (rows.size(), 0.0f);

    for (int index = 0; index < getNumParameters(); ++index)
        setParameterValue (index, getParameterDefault (index), false);
}

const ParamDefRow& VyrEffectDsp::getRow (int index) const noexcept
{
    static constexpr ParamDefRow missing { .maxValue = 0.0f, .step = 0.0f };
    return hasParameter (index) ? paramTable[static_cast<size_t> (index)] : missing;
}

int VyrEffectDsp::getNumSteps (int index) const noexcept
{
    const auto step = getParameterStep (index);
    return step > 0.0f ? juce::roundToInt (getParameterRange (index) / step) : 0;
}

float VyrEffectDsp::normaliseParameter (int index, float value) const noexcept
{
    const auto range = getParameterRange (index);
    return range > 0.0f ? std::clamp ((value - getParameterMin (index)) / range, 0.0f, 1.0f) : 0.0f;
}

void VyrEffectDsp::setCurrentStep (int index, int step)
{
    setParameterValue (index, static_cast<float> (step) * getParameterStep (index) + getParameterMin (index), false);
}

int VyrEffectDsp::getCurrentStep (int index) const
{
    const auto position = normaliseParameter (index, getParameterValue (index));
    return juce::roundToInt (static_cast<float> (getNumSteps (index)) * position);
}

void VyrEffectDsp::setParameterValue (int index, float value, bool isNormalised)
{
    if (! hasParameter (index))
        return;

    const auto plain = isNormalised ? getParameterMin (index) + getParameterRange (index) * value : value;
    values[static_cast<size_t> (index)] = plain;

    const juce::ScopedValueSetter raised (internalChange, true);
    setParameter (index, plain);
}

float VyrEffectDsp::getParameterValue (int index) const noexcept
{
    return hasParameter (index) ? values[static_cast<size_t> (index)] : 0.0f;
}

void VyrEffectDsp::setNormalisedParameter (int index, float value) noexcept
{
    if (hasParameter (index))
        normalisedValues[static_cast<size_t> (index)] = value;
}

float VyrEffectDsp::getNormalisedParameter (int index) const noexcept
{
    return hasParameter (index) ? normalisedValues[static_cast<size_t> (index)] : 0.0f;
}

void VyrEffectDsp::setParameterRawValue (int index, std::int32_t bits) noexcept
{
    if (hasParameter (index))
        values[static_cast<size_t> (index)] = std::bit_cast<float> (bits);
}

std::int32_t VyrEffectDsp::getParameterRawValue (int index) const noexcept
{
    return std::bit_cast<std::int32_t> (getParameterValue (index));
}

void VyrEffectDsp::setParameterData (int index, SharedMemBlock block)
{
    if (hasParameter (index))
        dataParams[index] = std::move (block);
}

SharedMemBlock VyrEffectDsp::getParameterData (int index) const
{
    const auto found = dataParams.find (index);
    return found != dataParams.end() ? found->second : nullptr;
}

} // namespace vyr
