#include "models/GlidingEffect.h"

#include "models/CopySamples.h"

namespace vyr
{

GlidingEffect::GlidingEffect (EffectTypeId id, double initialSampleRate, Channels channels,
                              std::span<const ParamDefRow> rows)
    : VyrEffectDsp (initialSampleRate),
      typeId (id),
      targets (rows.size()),
      followed (rows.size()),
      steps (rows.size()),
      remaining (rows.size()),
      glideSteps (rows.size()),
      spacings (rows.size()),
      drifts (rows.size()),
      retunesOnMove (rows.size(), true),
      rampsOnMove (rows.size(), false)
{
    numInputs = numOutputs = static_cast<int> (channels);
    setParameterTable (rows);
}

void GlidingEffect::setParameter (int index, float value) noexcept
{
    if (juce::isPositiveAndBelow (index, getNumParameters()))
        setTarget (index, std::clamp (value, getParameterMin (index), getParameterMax (index)));
}

void GlidingEffect::prepare (double newSampleRate, int newBlockSize)
{
    VyrEffectDsp::prepare (newSampleRate, newBlockSize);

    // Every knob jumps to its target.
    glideLength = 0;
    std::ranges::fill (remaining, 0);
    followTargets (0);
    samplesPlayed = 0;
    glideLength = static_cast<size_t> (std::max (1, juce::roundToInt (newSampleRate * standardRampSeconds)));
    isGliding = false;

    for (size_t index = 0; index < glideSteps.size(); ++index)
        glideSteps[index] = getParameterRange (static_cast<int> (index)) / static_cast<double> (glideLength);

    reset();
    retune (true);
    samplesUntilRetuning = 0;
}

void GlidingEffect::process (const juce::MidiBuffer&, const float* const* inputs, float* const* outputs, int numSamples)
{
    const juce::ScopedNoDenormals noDenormals;
    takeKnobs();

    // The right channel first: a mono source feeds both from the array that is also the left output.
    for (auto channel = numOutputs; --channel >= 0;)
        copySamples (inputs[channel], outputs[channel], numSamples);

    for (size_t done = 0, total = static_cast<size_t> (numSamples); done < total;)
    {
        // Pieces run on across blocks, so that the sound does not depend on the host's block lengths. A new target
        // may move a knob faster than the piece under way allows. The knobs move on once a piece: by what the last
        // piece played after its first sample, and by this one's first.
        if (followTargets (samplesPlayed))
        {
            samplesUntilRetuning = 0;
            hasMoved = true;
        }

        if (isGliding)
            hasMoved = advanceKnobs (samplesPlayed + 1) || hasMoved;

        if (hasMoved && samplesUntilRetuning == 0)
            retune();

        const auto count =
            std::min ({ total - done, longestPiece, samplesUntilRetuning > 0 ? samplesUntilRetuning : longestPiece });
        render ({ outputs[0] + done, count },
                numOutputs > 1 ? std::span (outputs[1] + done, count) : std::span<float> {});

        samplesPlayed = count - 1;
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

    if (! rampsToTunings)
        for (size_t index = 0; index < remaining.size(); ++index)
            if (remaining[index] > 0)
                samplesUntilRetuning = std::min (samplesUntilRetuning, spacings[index]);

    rampLength = jump ? 0 : samplesUntilRetuning;

    if (hasDrifted)
    {
        std::ranges::fill (drifts, 0.0);
        hasDrifted = false;
    }

    applyKnobs();
}

/** Starts a glide for each new target from where the knob will be after the given samples, which are still to be
    moved on, and says whether one of them moves the tuning. */
bool GlidingEffect::followTargets (size_t ahead) noexcept
{
    auto retunes = false;

    for (size_t index = 0; index < targets.size(); ++index)
        if (const auto target = targets[index].load (std::memory_order_relaxed); target != followed[index])
            retunes = startGlide (index, target, ahead) || retunes;

    return retunes;
}

bool GlidingEffect::startGlide (size_t index, float target, size_t ahead) noexcept
{
    // A model that ramps to its tunings goes on towards the last one while the new glides have taken the knob no
    // further from where that tuning has it at the next than it moves in a sample of a glide from end to end, as a
    // host that sends a value every block does in the middle of a sweep. The next tuning is a sample after the
    // samples still to be moved on, and the rest of the ramp after that.
    const auto keepsRamp = rampsToTunings && ! retunesEverySample && samplesUntilRetuning > 0;
    const auto nextTuning = ahead + 1 + samplesUntilRetuning;
    const auto before = keepsRamp ? getKnobAfter (index, nextTuning) : 0.0;

    const auto from = static_cast<float> (getKnobAfter (index, ahead));
    followed[index] = target;
    remaining[index] = glideLength > 0 && target != from ? glideLength + ahead : 0;
    // By way of a signed count, which the processor turns into a float in one instruction where an unsigned one takes
    // several.
    steps[index] = remaining[index] > 0 ? (target - from) / static_cast<float> (static_cast<int> (glideLength)) : 0.0f;
    isGliding = isGliding || remaining[index] > 0;

    if (retunesOnMove[index] == 0)
    {
        spacings[index] = longestRetuning;
        return false;
    }

    if (rampsToTunings)
    {
        if (! keepsRamp)
            return true;

        drifts[index] += getKnobAfter (index, nextTuning) - before;
        hasDrifted = true;
        return std::abs (drifts[index]) > glideSteps[index];
    }

    // A knob whose every use ramps is followed once a piece; any other one closely enough that it moves no further
    // between tunings than in a sample of a glide from end to end. The margin keeps the rounding of the step from
    // tipping a whole number of samples one way or the other.
    const auto allowed = steps[index] != 0.0f ? std::floor (glideSteps[index] / std::abs (steps[index]) + 1.0e-3)
                                              : static_cast<double> (longestRetuning);
    spacings[index] =
        rampsOnMove[index] ? longestPiece : static_cast<size_t> (std::clamp (allowed, 1.0, 1.0 * longestRetuning));
    return true;
}

bool GlidingEffect::advanceKnobs (size_t numSamples) noexcept
{
    auto moved = false, stillGliding = false;

    for (size_t index = 0; index < remaining.size(); ++index)
    {
        moved |= remaining[index] > 0 && retunesOnMove[index] != 0;
        remaining[index] -= std::min (numSamples, remaining[index]);
        stillGliding |= remaining[index] > 0;
    }

    isGliding = stillGliding;
    return moved;
}

} // namespace vyr
