#include "models/GlidingEffect.h"

#include "models/CopySamples.h"

namespace vyr
{

GlidingEffect::GlidingEffect (EffectTypeId id, double initialSampleRate, Channels channels,
                              std::span<const ParamDefRow> rows)
    : VyrEffectDsp (initialSampleRate),
      typeId (id),
      knobs (rows.size()),
      glideSteps (rows.size()),
      retunedTargets (rows.size()),
      retunesOnMove (rows.size(), true),
      rampsOnMove (rows.size(), false)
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

    const auto glideLength = std::max (1, juce::roundToInt (newSampleRate * standardRampSeconds));

    for (size_t index = 0; index < glideSteps.size(); ++index)
        glideSteps[index] = getParameterRange (static_cast<int> (index)) / glideLength;

    reset();
    retune (true);
    samplesUntilRetuning = 0;
}

void GlidingEffect::process (const juce::MidiBuffer&, const float* const* inputs, float* const* outputs, int numSamples)
{
    const juce::ScopedNoDenormals noDenormals;

    // The right channel first: a mono source feeds both from the array that is also the left output.
    for (auto channel = numOutputs; --channel >= 0;)
        copySamples (inputs[channel], outputs[channel], numSamples);

    for (size_t done = 0, total = static_cast<size_t> (numSamples); done < total;)
    {
        // Pieces run on across blocks, so that the sound does not depend on the host's block lengths. A new target
        // may move a knob faster than the piece under way allows.
        if (samplesUntilRetuning > 0 && hasNewTarget())
            samplesUntilRetuning = 0;

        hasMoved = advanceKnobs (1) || hasMoved;

        if (hasMoved && samplesUntilRetuning == 0)
            retune();

        const auto count =
            std::min ({ total - done, longestPiece, samplesUntilRetuning > 0 ? samplesUntilRetuning : longestPiece });
        render ({ outputs[0] + done, count },
                numOutputs > 1 ? std::span (outputs[1] + done, count) : std::span<float> {});

        hasMoved = advanceKnobs (count - 1) || hasMoved;
        samplesUntilRetuning -= std::min (samplesUntilRetuning, count);
        done += count;
    }
}

/** Finds how long the model may play before a knob has gone too far, and tunes it where the knobs are, or for a ramp
    to where they will be then. */
void GlidingEffect::retune (bool jump) noexcept
{
    hasMoved = false;
    samplesUntilRetuning = retunesEverySample ? 1 : rampsToTunings ? rampSpacing : longestRetuning;

    for (size_t index = 0; index < knobs.size(); ++index)
    {
        auto& knob = knobs[index];
        retunedTargets[index] = knob.getTargetValue();

        if (retunesOnMove[index] && knob.isSmoothing() && ! rampsToTunings)
        {
            if (rampsOnMove[index])
            {
                samplesUntilRetuning = std::min (samplesUntilRetuning, longestPiece);
                continue;
            }

            // The margin keeps the ramp's rounding from tipping a whole number of samples one way or the other.
            const auto step = static_cast<double> (knob.getStepSize());
            const auto allowed =
                step > 0.0 ? std::floor (glideSteps[index] / step + 1.0e-3) : static_cast<double> (longestRetuning);
            samplesUntilRetuning = std::min (samplesUntilRetuning, static_cast<size_t> (std::max (1.0, allowed)));
        }
    }

    rampLength = jump ? 0 : samplesUntilRetuning;
    applyKnobs();
}

bool GlidingEffect::hasNewTarget() noexcept
{
    for (size_t index = 0; index < knobs.size(); ++index)
        if (retunesOnMove[index] && knobs[index].getTargetValue() != retunedTargets[index])
            return true;

    return false;
}

bool GlidingEffect::advanceKnobs (size_t numSamples) noexcept
{
    auto moved = false;

    if (numSamples == 0)
        return moved;

    for (size_t index = 0; index < knobs.size(); ++index)
        if (knobs[index].advance (static_cast<int> (numSamples)))
            moved = moved || retunesOnMove[index];

    return moved;
}

} // namespace vyr
