#include "models/GlidingEffect.h"

#include "models/CopySamples.h"

namespace vyr
{

GlidingEffect::GlidingEffect (EffectTypeId id, double initialSampleRate, Channels channels,
                              std::span<const ParamDefRow> rows)
    : VyrEffectDsp (initialSampleRate),
      typeId (id),
      knobs (rows.size())
{
    numInputs = numOutputs = static_cast<int> (channels);
    setParameterTable (rows);
}

void GlidingEffect::setParameter (int index, float value)
{
    if (juce::isPositiveAndBelow (index, getNumParameters()))
        setTarget (index, std::clamp (value, getParameterMin (index), getParameterMax (index)));
}

void GlidingEffect::prepare (double newSampleRate, int newBlockSize)
{
    VyrEffectDsp::prepare (newSampleRate, newBlockSize);

    for (auto& knob : knobs)
        knob.reset (newSampleRate);

    reset();
    applyKnobs();
}

void GlidingEffect::process (const juce::MidiBuffer&, const float* const* inputs, float* const* outputs, int numSamples)
{
    const juce::ScopedNoDenormals noDenormals;

    // The right channel first: a mono source feeds both from the array that is also the left output.
    for (auto channel = numOutputs; --channel >= 0;)
        copySamples (inputs[channel], outputs[channel], numSamples);

    for (size_t done = 0, total = static_cast<size_t> (numSamples); done < total;)
    {
        const auto isGliding = advanceKnobs();
        const auto count = isGliding ? 1 : std::min (total - done, longestPiece);

        if (isGliding)
            applyKnobs();

        render ({ outputs[0] + done, count },
                numOutputs > 1 ? std::span (outputs[1] + done, count) : std::span<float> {});
        done += count;
    }
}

bool GlidingEffect::advanceKnobs() noexcept
{
    auto hasMoved = false;

    for (auto& knob : knobs)
    {
        if (knob.isSmoothing())
        {
            knob.getNextValue();
            hasMoved = true;
        }
    }

    return hasMoved;
}

} // namespace vyr
