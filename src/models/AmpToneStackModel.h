#pragma once

#include "models/ToneKnobs.h"

#include <array>
#include <span>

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

        return step (x, feedForward, feedback, inputs, outputs);
    }

    /** processSample() over a block in place, with the memories on copies that stay out of memory: beside a block
        that could be theirs, for all the compiler knows, each sample would store them and wait to read them back.
        Inlined, so that it takes the form of the caller that the processor runs. */
    [[gnu::always_inline]] inline void process (std::span<double> samples) noexcept
    {
        if (rampLeft > 0)
        {
            for (auto& x : samples)
                x = processSample (x);

            return;
        }

        const auto ahead = feedForward;
        const auto back = feedback;
        auto in = inputs, out = outputs;

        for (auto& x : samples)
            x = step (x, ahead, back, in, out);

        inputs = in;
        outputs = out;
    }

private:
    using Memories = std::array<double, 3>;

    [[gnu::always_inline]] static double step (double x, const std::array<double, 4>& ahead, const Memories& back,
                                               Memories& in, Memories& out) noexcept
    {
        const auto memory =
            (ahead[1] * in[0] + ahead[2] * in[1] + ahead[3] * in[2]) + (back[2] * out[2] + back[1] * out[1]);
        const auto y = ahead[0] * x + (memory + back[0] * out[0]);

        in = { x, in[0], in[1] };
        out = { y, out[0], out[1] };
        return y;
    }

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
