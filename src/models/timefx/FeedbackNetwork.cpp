#include "models/timefx/FeedbackNetwork.h"

#include "dsp/WideVectors.h"
#include "models/KnobLaws.h"

#include <cstring>
#include <numeric>

namespace vyr
{
namespace
{

size_t findPrimeFrom (size_t number)
{
    for (size_t divisor = 2; divisor * divisor <= number; ++divisor)
        if (number % divisor == 0)
            return findPrimeFrom (number + 1);

    return number;
}

using Lanes = LossyLines<16>::Lanes;
using LaneIndices = LossyLines<16>::LaneIndices;

/** Every output becomes the sum of all inputs, with signs that differ from any other output's in half the places.
    That multiplies the energy by the size. Sylvester's order: each step pairs the lines whose numbers differ in one
    bit, the lower taking the sum and the upper the difference, first across the two halves and then within each. */
void applyHadamard (Lanes& lower, Lanes& upper) noexcept
{
    const auto sum = lower + upper;
    upper = lower - upper;
    lower = sum;

    // Within a half, a lane adds its partner to itself, or takes itself from it.
    constexpr LaneIndices fourApart { 4, 5, 6, 7, 0, 1, 2, 3 }, twoApart { 2, 3, 0, 1, 6, 7, 4, 5 },
        oneApart { 1, 0, 3, 2, 5, 4, 7, 6 };
    constexpr Lanes fourSigns { 1, 1, 1, 1, -1, -1, -1, -1 }, twoSigns { 1, 1, -1, -1, 1, 1, -1, -1 },
        oneSigns { 1, -1, 1, -1, 1, -1, 1, -1 };

    for (auto* half : { &lower, &upper })
    {
        auto& x = *half;
        x = __builtin_shuffle (x, fourApart) + x * fourSigns;
        x = __builtin_shuffle (x, twoApart) + x * twoSigns;
        x = __builtin_shuffle (x, oneApart) + x * oneSigns;
    }
}

} // namespace

void FeedbackNetwork::reset (const Voicing& voicing, double sampleRate)
{
    constexpr auto rightDiffuserShare = 0.87;

    // Deals the lengths out, so that a rotating pair holds a short line and a long one.
    constexpr size_t stride = 7;

    const auto samplesPerMs = sampleRate / 1000.0;
    std::array<size_t, numLines> lengths;

    for (size_t i = 0; i < numLines; ++i)
    {
        const auto position = static_cast<double> (i * stride % numLines) / (numLines - 1);
        lengths[i] = findPrimeFrom (
            static_cast<size_t> (sweep (position, voicing.shortestMs, voicing.longestMs) * samplesPerMs));
    }

    lines.reset (lengths, voicing.turnsASecond, sampleRate);
    meanSeconds = std::accumulate (lengths.begin(), lengths.end(), 0.0) / numLines / sampleRate;
    diffusers[0].reset (voicing.diffuserMs * samplesPerMs, voicing.diffusion);
    diffusers[1].reset (voicing.diffuserMs * samplesPerMs * rightDiffuserShare, voicing.diffusion);
}

void FeedbackNetwork::setDecay (const Decay& decay, size_t rampLength) noexcept
{
    lines.setDecay (decay, rampLength);
    inputGain.rampTo ({ static_cast<float> (decay.getUnityGain (meanSeconds)) }, rampLength);
}

// Flattened, so that the diffusers take the wider form with it.
[[gnu::flatten]] VORDA_WIDE_VECTORS void FeedbackNetwork::diffuse (std::span<float> left,
                                                                   std::span<float> right) noexcept
{
    diffusers[0].process (left);
    diffusers[1].process (right);
}

VORDA_WIDE_VECTORS void FeedbackNetwork::circulate (std::span<float> left, std::span<float> right) noexcept
{
    for (size_t done = 0; done < left.size();)
    {
        const auto end = done + lines.startRun (left.size() - done);

        for (; done < end; ++done)
        {
            const auto tail = circulateFrame ({ left[done], right[done] });
            left[done] = tail.left;
            right[done] = tail.right;
        }
    }
}

StereoFrame FeedbackNetwork::circulateFrame (StereoFrame diffused) noexcept
{
    constexpr auto lossless = 0.25f; // 1 / sqrt (numLines)

    // Any two outputs of the matrix are uncorrelated. These two are far apart in their pattern of signs.
    constexpr size_t leftOutput = 5, rightOutput = 10;

    auto frame = lines.read();
    Lanes lower, upper;
    std::memcpy (&lower, frame.data(), sizeof (Lanes));
    std::memcpy (&upper, frame.data() + 8, sizeof (Lanes));
    applyHadamard (lower, upper);
    lower *= lossless;
    upper *= lossless;

    const StereoFrame output { lower[leftOutput], upper[rightOutput - 8] };
    inputGain.step();

    // The even lines take the left, the odd ones the right.
    const auto leftIn = inputGain[0] * diffused.left, rightIn = inputGain[0] * diffused.right;
    const Lanes input { leftIn, rightIn, leftIn, rightIn, leftIn, rightIn, leftIn, rightIn };
    lower += input;
    upper += input;

    std::memcpy (frame.data(), &lower, sizeof (Lanes));
    std::memcpy (frame.data() + 8, &upper, sizeof (Lanes));
    lines.write (frame);
    return output;
}

} // namespace vyr
