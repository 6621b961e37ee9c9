#pragma once

#include "models/ToneKnobs.h"

#include <array>

namespace vyr
{

/** The passive bass, middle and treble network of a valve amplifier, as a third-order filter worked out from its
    components. The heads, the bass amplifier and the tube preamp all use it.

    One thread at a time. Nothing allocates, so the audio thread may move the knobs from sample to sample.
*/
class AmpToneStackModel
{
public:
    static constexpr int numCircuits = 25;

    /** The circuits are numbered from 1. Circuit 0 passes the signal through, and an unknown one is silent. */
    AmpToneStackModel (int circuitNumber, double sampleRate) noexcept;

    void prepare (double sampleRate) noexcept;
    /** Jumps to the design of the knobs. */
    void setKnobs (const ToneKnobs&) noexcept;

    /** Moves the coefficients in a straight line to the design of the knobs, reached after the given samples. */
    void rampToKnobs (const ToneKnobs&, int numSamples) noexcept;

    void reset() noexcept { inputs = outputs = {}; }

    double processSample (double x) noexcept
    {
        if (rampLeft > 0)
            stepCoefficients();

        const auto memory = (feedForward[1] * inputs[0] + feedForward[2] * inputs[1] + feedForward[3] * inputs[2])
                            + (feedback[2] * outputs[2] + feedback[1] * outputs[1]);
        const auto y = feedForward[0] * x + (memory + feedback[0] * outputs[0]);

        inputs = { x, inputs[0], inputs[1] };
        outputs = { y, outputs[0], outputs[1] };
        return y;
    }

private:
    void updateCoefficients() noexcept;
    void stepCoefficients() noexcept;

    int circuit;
    double bilinearConstant = 0.0;
    ToneKnobs knobs;

    // Direct form I, whose memories keep their meaning when a knob moves. Newest first.
    std::array<double, 4> feedForward {};
    std::array<double, 3> feedback {}, inputs {}, outputs {};

    /** Along a ramp: what each coefficient moves by a sample, and the samples until the design is reached. */
    std::array<double, 4> feedForwardSteps {};
    std::array<double, 3> feedbackSteps {};
    std::array<double, 4> targetFeedForward {};
    std::array<double, 3> targetFeedback {};
    int rampLeft = 0;
};

} // namespace vyr
