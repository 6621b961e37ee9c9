#pragma once

#include "models/VyrEffectDsp.h"

namespace vyr
{

/** Stands in for a type id that no model knows, and passes the signal through. */
class VyrUnknownEffect final : public VyrEffectDsp
{
public:
    explicit VyrUnknownEffect (double initialSampleRate);

    EffectTypeId getTypeId() const override { return EffectTypeId::unknown; }
    void setParameter (int index, float value) override;
    void process (const juce::MidiBuffer&, const float* const* inputs, float* const* outputs, int numSamples) override;
};

} // namespace vyr
