#pragma once

#include "models/RampedValues.h"
#include "models/timefx/Lfo.h"
#include "models/timefx/LossyLines.h"

#include <span>

namespace vyr
{

/** Four coupled springs, driven by one signal and picked up together.

    A spring carries high frequencies more slowly than low ones, so each echo is a rising chirp, and longer than the
    echo before it. A long row of all-pass stages does that here. Springs pass little above 4 kHz, so the tank runs
    at a rate of its own. Nothing in it moves, so a note rings at its own pitch.

    Each side hears the springs through pickups of its own, which take the four with other signs: sums that are
    unrelated on playing, so the sides are wide. A tenth of each side's energy is a pickup that both share, and the
    right side turns between two pickups of its own about once a second. Two fixed pickups stand a fixed phase apart
    at a held note's pitch, out of phase for a third of the notes; the shared pickup and the turn keep the sides from
    standing out of phase, so that their sum to mono holds. The turn lies outside the springs, where it adds up to no
    change of pitch.
*/
class SpringTank
{
public:
    static constexpr double nominalRate = 8820.0;

    /** Allocates and clears. The rate should be near the nominal one. */
    void reset (double newSampleRate);

    /** Ramps to the new decay over the given number of the tank's samples; at once for 0. */
    void setDecay (const Decay&, size_t rampLength) noexcept;

    /** The input is in the left channel. */
    void process (std::span<float> left, std::span<float> right) noexcept;

private:
    static constexpr size_t numSprings = 4, numStages = 72;
    using Frame = LossyLines<numSprings>::Frame;

    Frame disperse (Frame) noexcept;

    LossyLines<numSprings> lines;
    Lfo rightBlend;
    std::array<Frame, numStages> states {};
    double sampleRate = nominalRate;
    /** What the tank takes in, and what a stage keeps of what waits in it, a sample on. */
    enum Gain
    {
        input,
        stage
    };

    RampedValues<2> gains;
};

} // namespace vyr
