#pragma once

#include "models/KnobLaws.h"
#include "models/ParameterRamp.h"
#include "models/VyrEffectDsp.h"

#include <atomic>

namespace vyr
{

/** The base of the pedals and racks, whose parameters glide to each new value.

    While one glides, the model is retuned as often as it takes for no knob to move further between two retunings
    than it moves in one sample of a glide from end to end: every sample while it crosses its range, and once in
    up to longestRetuning samples while the host or a pedal moves it slowly. So nothing in a model needs smoothing of
    its own. A gain or a filter may instead ramp from one tuning to where the knobs will be at the next, and a model
    whose every part ramps (rampToTunings()) is then retuned once in longestPiece samples, or as many as it asks up to
    longestRetuning, however fast a knob moves; a new value retunes it sooner only where it takes a knob further from
    where the last tuning has it at the next than the knob moves in one sample of a glide from end to end.
   Only setParameter() runs on another thread than the audio; a subclass shares no other state with it. The audio
   thread calls it too, for the values that a host gives in its block, so an override neither locks, allocates nor
   waits, and tolerates being called from both threads at once.
*/
class GlidingEffect : public VyrEffectDsp
{
public:
    EffectTypeId getTypeId() const final { return typeId; }

    /** The value is limited to the row's range. */
    void setParameter (int index, float value) noexcept override;

    bool takesValuesOnAudioThread (int index) const noexcept override
    {
        return juce::isPositiveAndBelow (index, getNumParameters());
    }

    void setParameterOnAudioThread (int index, float value) noexcept override { setParameter (index, value); }

    void prepare (double newSampleRate, int newBlockSize) override;
    void process (const juce::MidiBuffer&, const float* const* inputs, float* const* outputs, int numSamples) final;

    /** The plain form, which retunes before every sample while a knob moves, to compare the usual one with. */
    void setRetuningEverySample (bool shouldRetuneEverySample) noexcept
    {
        retunesEverySample = shouldRetuneEverySample;
    }

protected:
    enum class Channels
    {
        mono = 1,
        stereo = 2
    };

    /** render() is never given more samples. */
    static constexpr size_t longestPiece = 64;

    /** The most samples between two retunings while a knob moves. Under 6 ms even at 44.1 kHz, so that a knob
        that has arrived is heard there soon after. */
    static constexpr size_t longestRetuning = 256;

    GlidingEffect (EffectTypeId, double initialSampleRate, Channels, std::span<const ParamDefRow> rows);

    /** Off the audio thread: allocates, clears all state, and tunes what no knob moves. */
    virtual void reset() {}

    /** At the start of each block: for a model that works out the knobs' targets from the values it was given. */
    virtual void takeKnobs() noexcept {}

    /** Tunes what the knobs move. */
    virtual void applyKnobs() noexcept = 0;

    /** For a model whose every part follows a straight line between tunings: it is retuned once in the given
        samples, however fast a knob moves. A model whose tuning costs more than a piece of its sound ramps longer,
        up to longestRetuning. The plain form still retunes at every sample. While no audio runs. */
    void rampToTunings (size_t samplesApart = longestPiece) noexcept
    {
        jassert (samplesApart >= 1 && samplesApart <= longestRetuning);
        rampsToTunings = true;
        rampSpacing = samplesApart;
    }

    /** For a knob whose every use follows a straight line between tunings, in a model whose other parts do not:
        moving it retunes the model once in longestPiece samples, and only the others are followed more closely.
        While no audio runs. */
    void rampKnobToTunings (int index) noexcept { rampsOnMove[static_cast<size_t> (index)] = true; }

    /** In applyKnobs(): the samples until the next tuning, over which a gain may ramp to where the knobs will be
        then; 0 when the model is set up, to jump there. */
    size_t getRampLength() const noexcept { return rampLength; }

    /** Works in place. A mono model gets no right channel. */
    virtual void render (std::span<float> left, std::span<float> right) noexcept = 0;

    /** Where a parameter is on its way, as a plain value or from 0 to 1. */
    double getKnob (int index) const noexcept { return getKnobAfter (static_cast<size_t> (index), 0); }
    double getPosition (int index) const noexcept
    {
        return normaliseParameter (index, static_cast<float> (getKnob (index)));
    }

    /** Where a parameter will be at the next tuning, getRampLength() samples on. */
    double getKnobAhead (int index) const noexcept { return getKnobAfter (static_cast<size_t> (index), rampLength); }

    double getPositionAhead (int index) const noexcept
    {
        return normaliseParameter (index, static_cast<float> (getKnobAhead (index)));
    }

    /** Where it is going. Any thread. */
    double getTarget (int index) const noexcept
    {
        return targets[static_cast<size_t> (index)].load (std::memory_order_relaxed);
    }

    void setTarget (int index, float value) noexcept
    {
        targets[static_cast<size_t> (index)].store (value, std::memory_order_relaxed);
    }

    /** For a knob that the model reads only where it is going, as a delay that fades to each new time does:
        moving it retunes nothing. While no audio runs. */
    void readTargetOnly (int index) { retunesOnMove[static_cast<size_t> (index)] = false; }

    /** The weight, 0 to 1, of one entry of a list parameter that fades from entry to entry. */
    double getShare (int index, int entry) noexcept { return std::max (0.0, 1.0 - std::abs (getKnob (index) - entry)); }

    /** The weight where the list parameter will be at the next tuning. */
    double getShareAhead (int index, int entry) noexcept
    {
        return std::max (0.0, 1.0 - std::abs (getKnobAhead (index) - entry));
    }

private:
    void retune (bool jump = false) noexcept;
    bool followTargets (size_t ahead) noexcept;
    [[gnu::noinline]] bool startGlide (size_t index, float target, size_t ahead) noexcept;
    bool advanceKnobs (size_t numSamples) noexcept;

    /** A knob's glide is a straight line that ends at the target it follows, `remaining` steps on. The value is worked
        out from the end, so that it lands there exactly and moving on is a subtraction. */
    double getKnobAfter (size_t index, size_t numSamples) const noexcept
    {
        const auto left = remaining[index] - std::min (numSamples, remaining[index]);
        // Through a signed count, which converts in one instruction.
        return followed[index] - steps[index] * static_cast<float> (static_cast<std::ptrdiff_t> (left));
    }

    const EffectTypeId typeId;

    /** Where each knob is going, set from any thread. */
    std::vector<std::atomic<float>> targets;

    // Audio thread: each knob's glide, side by side so that moving them all on takes a few vector instructions.
    std::vector<float> followed, steps;
    std::vector<size_t> remaining;

    /** For each knob, how far it moves in one sample of a glide across its whole range. */
    std::vector<double> glideSteps;

    /** For each knob on its way, the most samples between tunings that keep it within a glide step of its path. */
    std::vector<size_t> spacings;

    /** For a model that ramps to its tunings, how far the glides started since the last tuning have moved each knob
        from where that tuning has it at the next. */
    std::vector<double> drifts;

    /** Whether the model tunes anything from where the knob is, and whether all that it tunes from it ramps. */
    std::vector<char> retunesOnMove, rampsOnMove;

    size_t glideLength = 0, samplesPlayed = 0, samplesUntilRetuning = 0, rampLength = 0, rampSpacing = longestPiece;
    bool isGliding = false, hasMoved = false, retunesEverySample = false, rampsToTunings = false, hasDrifted = false;
};

/** A table with unused rows at its end, which keep the indices of a model's parameters reserved. */
template <size_t numRows, size_t numUsed>
constexpr auto withSpareRows (const ParamDefRow (&used)[numUsed])
{
    std::array<ParamDefRow, numRows> rows;
    rows.fill ({});
    std::ranges::copy (used, rows.begin());
    return rows;
}

} // namespace vyr
