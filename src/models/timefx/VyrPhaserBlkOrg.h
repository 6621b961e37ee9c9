#pragma once

#include "models/GlidingEffect.h"
#include "models/RampedValues.h"
#include "models/timefx/Lfo.h"

namespace vyr
{

/** The Phase Machine: a row of swept all-pass stages, mixed with the dry signal. Every two stages make one notch, and
    Reso feeds the row back into itself, which raises the peaks between the notches. Its three models take the row's
    signal at different places, and differ in sweep and resonance. Both sides sweep together. */
class VyrPhaserBlkOrg final : public GlidingEffect
{
public:
    explicit VyrPhaserBlkOrg (double initialSampleRate);

private:
    static constexpr size_t numStages = 8;
    using Sides = std::array<double, 2>;

    void reset() override;
    void applyKnobs() noexcept override;
    void render (std::span<float> left, std::span<float> right) noexcept override;

    double getNextCoefficient() noexcept;
    Sides shift (Sides x, double coefficient) noexcept;

    /** What the knobs but Speed tune, along their way between tunings: the sweep's centre as a warped frequency,
        its octaves to either side and its skew, the loop's gain, the output's, and the share of each stage's output
        in the row's. */
    enum Tuned : size_t
    {
        centre,
        octaves,
        skew,
        loopGain,
        outputGain,
        firstTap,
        numTuned = firstTap + numStages
    };

    /** Where Depth, Reso, Freq and Model were going at the last tuning. */
    using KnobsAhead = std::array<double, 4>;

    Lfo lfo;
    RampedValues<numTuned, double> tuning;
    KnobsAhead tunedKnobs {};
    std::array<Sides, numStages> states {};
};

} // namespace vyr
