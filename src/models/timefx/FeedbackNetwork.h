#pragma once

#include "models/RampedValues.h"
#include "models/timefx/Diffuser.h"
#include "models/timefx/LossyLines.h"

namespace vyr
{

/** One sample of each channel. */
struct StereoFrame
{
    float left, right;
};

/** The tail of the rooms and the plate: a diffuser for each channel, then sixteen lines that each feed all the others.
    Each output has the energy of the input.

    Each side hears a blend of the matrix's outputs, which are unrelated to each other: a tenth of its energy from one
    that both sides share, the rest from two of its own, which it turns between about once a second. At a held note's
    pitch two fixed outputs stand a fixed phase apart, out of phase for a third of the notes; the shared output and the
    turns, which go on outside the loop and so add up to no change of pitch, keep the sum to mono of held notes from
    cancelling. The turns inside the loop, which keep its modes from ringing, are slow enough that a held note keeps
    its pitch. */
class FeedbackNetwork
{
public:
    static constexpr size_t numLines = 16;

    using Lanes = LossyLines<numLines>::Lanes;
    struct Voicing
    {
        double shortestMs, longestMs;
        double diffuserMs, diffusion;
        double turnsASecond;
    };

    /** circulate() works through a longer block in pieces of this many samples. */
    static constexpr size_t longestBlock = 64;

    /** Allocates and clears. */
    void reset (const Voicing&, double sampleRate);

    /** Ramps to the new decay over the given number of samples; at once for 0. */
    void setDecay (const Decay&, size_t rampLength) noexcept;

    /** The first half of the way, where a room takes its early reflections: a block of each channel, in place. */
    void diffuse (std::span<float> left, std::span<float> right) noexcept;

    /** Replaces a block of each channel, diffused, by the tail that it feeds. */
    void circulate (std::span<float> left, std::span<float> right) noexcept;

    /** Mixes the lines, eight in each half, as Sylvester's Hadamard matrix of their number: every output becomes the
        sum of all inputs, with signs that differ from any other output's in half the places. That multiplies the
        energy by the size. */
    static void applyHadamard (Lanes& lower, Lanes& upper) noexcept
    {
        // Each step pairs the lines whose numbers differ in one bit, the lower taking the sum and the upper the
        // difference, first across the two halves and then within each.
        const auto sum = lower + upper;
        upper = lower - upper;
        lower = sum;

        // Within a half, a lane adds its partner to itself, or takes itself from it.
        constexpr Lanes fourSigns { 1, 1, 1, 1, -1, -1, -1, -1 }, twoSigns { 1, 1, -1, -1, 1, 1, -1, -1 },
            oneSigns { 1, -1, 1, -1, 1, -1, 1, -1 };

        for (auto* half : { &lower, &upper })
        {
            auto& x = *half;
            x = __builtin_shufflevector (x, x, 4, 5, 6, 7, 0, 1, 2, 3) + x * fourSigns;
            x = __builtin_shufflevector (x, x, 2, 3, 0, 1, 6, 7, 4, 5) + x * twoSigns;
            x = __builtin_shufflevector (x, x, 1, 0, 3, 2, 5, 4, 7, 6) + x * oneSigns;
        }
    }

private:
    /** The matrix's outputs that the sides hear, before the sides blend them. */
    struct Outputs
    {
        float shared, leftFirst, leftSecond, rightFirst, rightSecond;
    };

    /** How far a side has turned from its first output to its second, as the cosine and sine of the angle, and the
        turns of up to a block's samples. */
    struct Blend
    {
        void reset (double turnsASecond, double sampleRate);
        void turnBy (size_t samples) noexcept;

        double cosine = 1.0, sine = 0.0;
        std::array<float, longestBlock + 1> turnCosines {}, turnSines {};
        std::array<double, longestBlock + 1> blockCosines {}, blockSines {};
    };

    /** At most longestBlock samples of each channel. */
    void circulatePiece (std::span<float> left, std::span<float> right) noexcept;

    /** One frame through the loop, in circulate()'s own code. */
    [[gnu::always_inline]] inline Outputs circulateFrame (StereoFrame diffused) noexcept;

    std::array<Diffuser, 2> diffusers;
    LossyLines<numLines> lines;
    std::array<Blend, 2> blends;
    double meanSeconds = 0.0;
    RampedValues<1> inputGain;
};

} // namespace vyr
