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

using Lanes = FeedbackNetwork::Lanes;

/** The share of each side's energy that both hear, and how often each side turns between its own two outputs. */
constexpr auto sharedEnergy = 0.1;
constexpr double blendTurnsASecond[] { 0.69, 0.93 };

/** Each side's gains, for the shared output and for its own two, with the matrix's 1 / sqrt (16). */
const auto sharedGain = static_cast<float> (0.25 * std::sqrt (sharedEnergy)),
           ownGain = static_cast<float> (0.25 * std::sqrt (1.0 - sharedEnergy));

void load (Lanes& lower, Lanes& upper, const std::array<float, 16>& frame) noexcept
{
    std::memcpy (&lower, frame.data(), sizeof (Lanes));
    std::memcpy (&upper, frame.data() + 8, sizeof (Lanes));
}

void store (std::array<float, 16>& frame, const Lanes& lower, const Lanes& upper) noexcept
{
    std::memcpy (frame.data(), &lower, sizeof (Lanes));
    std::memcpy (frame.data() + 8, &upper, sizeof (Lanes));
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

    outputBlends = {};

    for (size_t side = 0; side < 2; ++side)
        outputBlends.setFrequency (side, blendTurnsASecond[side], sampleRate);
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

    // Any two outputs of the matrix are uncorrelated. These are far apart in their patterns of signs: the one that
    // both sides hear, and each side's two of its own, in the lower half and in the upper.
    constexpr size_t bothOutput = 15, leftOutputs[] { 5, 3 }, rightOutputs[] { 10, 12 };

    auto frame = lines.read();
    Lanes lower, upper;
    load (lower, upper, frame);
    applyHadamard (lower, upper);

    outputBlends.advance();
    const auto both = sharedGain * upper[bothOutput - 8];
    const auto blend = [&] (size_t side, float first, float second)
    {
        return both
               + ownGain
                     * (static_cast<float> (outputBlends.getCosine (side)) * first
                        + static_cast<float> (outputBlends.getSine (side)) * second);
    };
    const StereoFrame output { blend (0, lower[leftOutputs[0]], lower[leftOutputs[1]]),
                               blend (1, upper[rightOutputs[0] - 8], upper[rightOutputs[1] - 8]) };

    lower *= lossless;
    upper *= lossless;
    inputGain.step();

    // The even lines take the left, the odd ones the right.
    const auto leftIn = inputGain[0] * diffused.left, rightIn = inputGain[0] * diffused.right;
    const Lanes input { leftIn, rightIn, leftIn, rightIn, leftIn, rightIn, leftIn, rightIn };
    lower += input;
    upper += input;

    store (frame, lower, upper);
    lines.write (frame);
    return output;
}

} // namespace vyr
