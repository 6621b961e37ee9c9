#pragma once

#include "models/cabsdrives/ImpulseEffect.h"

namespace vyr
{

/** The IR Processor, which plays the first channel of an impulse from the user's library. */
class VyrImpulseResponse final : public ImpulseEffect
{
public:
    explicit VyrImpulseResponse (double initialSampleRate) : ImpulseEffect (initialSampleRate)
    {
        static constexpr ParamDefRow parameters[] { { "IR", 0, 0, 0 }, lowCutRow (0), highCutRow, mixRow, levelRow };
        setParameterTable (parameters);
    }

    EffectTypeId getTypeId() const override { return EffectTypeId::impulseResponse; }

    void setParameterData (int index, SharedMemBlock block) override
    {
        ImpulseEffect::setParameterData (index, std::move (block));
        setImpulse ([impulse = getParameterData()]
                    { return impulse != nullptr ? impulse->getData() : juce::MemoryBlock(); });
    }
};

} // namespace vyr
