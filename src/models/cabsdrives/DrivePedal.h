#pragma once

#include "dsp/StateVariableFilter.h"
#include "models/GlidingEffect.h"
#include "models/RampedValues.h"
#include "models/amps/HalfBandOversampler.h"
#include "models/cabsdrives/Clippers.h"

#include <juce_dsp/juce_dsp.h>

namespace vyr
{

/** A peak or a dip in a drive's voicing. */
struct Bell
{
    double frequency, q, gainDb;
};

/** Two clipping stages with a coupling capacitor and a smoothing low-pass between them, at the raised rate. The
    capacitor blocks what the first stage's bias adds, so the second stage switches on the wave's own swing. */
template <typename SecondStage>
struct CoupledStages
{
    /** Sets the first stage's working point and tunes the filters. The second stage keeps its own working point. */
    void tune (double firstBias, double couplingHz, double smoothingHz, double raisedRate) noexcept
    {
        firstStage = SoftClipper (firstBias);
        coupling.setCorner (couplingHz, raisedRate);
        smoothing.setCorner (smoothingHz, raisedRate);
    }

    double process (double x, double secondGain) noexcept
    {
        const auto first = smoothing.lowPass (coupling.highPass (firstStage.process (x)));
        return secondStage.process (secondGain * first);
    }

    SoftClipper firstStage;
    cmn::OnePoleFilter coupling, smoothing;
    SecondStage secondStage;
};

/** The frame of every drive: emphasis, distortion at a raised rate, tone, level. A subclass is the circuit.

    The rate is raised by all-pass half-band filters, which delay the signal by a few samples only. Full scale
    stands for about one volt.
*/
class DrivePedal : public GlidingEffect
{
protected:
    /** The rows of a pedal with several knobs. */
    enum Parameter
    {
        drive,
        level,
        tone
    };

    DrivePedal (EffectTypeId, double initialSampleRate, std::span<const ParamDefRow> rows);

    /** Clears the circuit and tunes its fixed parts. */
    virtual void resetCircuit() = 0;

    virtual void emphasise (std::span<float>) noexcept {}

    /** Runs at getRaisedRate(). */
    virtual void distort (std::span<float>) noexcept = 0;

    virtual void shapeTone (std::span<float>) noexcept = 0;

    double getRaisedRate() const noexcept { return sampleRate * static_cast<double> (raisedSamples); }

    /** The samples at the raised rate for each at the model's, and the most that distort() is given at once. */
    static constexpr size_t raisedSamples = 4;
    static constexpr size_t longestRaisedPiece = longestPiece * raisedSamples;

    /** From applyKnobs(). The gain is that of the level knob at its default. A model that ramps to its tunings gives
        the gain where the knobs will be at the next, and the level ramps there. */
    void applyLevel (double defaultGainDb, int index = level, bool ramps = false) noexcept;

    void tune (cmn::StateVariableFilter& filter, Bell bell) const noexcept
    {
        filter.setPeak (bell.frequency, bell.q, bell.gainDb, sampleRate);
    }

    /** Runs each sample through a function of doubles. */
    static void transform (std::span<float> samples, auto&& function) noexcept
    {
        for (auto& x : samples)
            x = static_cast<float> (function (static_cast<double> (x)));
    }

private:
    void reset() final;
    void render (std::span<float> samples, std::span<float>) noexcept final;
    std::span<float> raiseRate (std::span<const float>) noexcept;
    void lowerRate (std::span<float>) noexcept;

    /** JUCE's steeper filters, which its oversampler takes unless told otherwise. */
    using Oversampler = QuadrupleOversampler<float, OversamplingQuality::maximum>;
    static_assert (raisedSamples == Oversampler::factor);

    Oversampler oversampling;
    cmn::OnePoleFilter outputCapacitor;
    RampedValues<1, double> outputGain;
};

} // namespace vyr
