#include "models/timefx/FeedbackNetwork.h"

#include "dsp/WideVectors.h"
#include "models/KnobLaws.h"

#include <cstring>
#include <numbers>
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

/** Each side's gains, for the shared output and for its own two, with the matrix's 1 / sqrt (16), which the outputs
    are taken before. */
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

    for (size_t side = 0; side < blends.size(); ++side)
        blends[side].reset (blendTurnsASecond[side], sampleRate);
}

void FeedbackNetwork::Blend::reset (double turnsASecond, double sampleRate)
{
    cosine = 1.0;
    sine = 0.0;

    for (size_t t = 0; t <= longestBlock; ++t)
    {
        const auto angle = 2.0 * std::numbers::pi * turnsASecond * static_cast<double> (t) / sampleRate;
        turnCosines[t] = static_cast<float> (std::cos (angle));
        turnSines[t] = static_cast<float> (std::sin (angle));
        blockCosines[t] = std::cos (angle);
        blockSines[t] = std::sin (angle);
    }
}

void FeedbackNetwork::Blend::turnBy (size_t samples) noexcept
{
    const auto lastSine = sine;
    sine = sine * blockCosines[samples] + cosine * blockSines[samples];
    cosine = cosine * blockCosines[samples] - lastSine * blockSines[samples];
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

void FeedbackNetwork::circulate (std::span<float> left, std::span<float> right) noexcept
{
    jassert (right.size() == left.size());
    const auto length = std::min (left.size(), right.size());

    for (size_t start = 0; start < length; start += longestBlock)
    {
        const auto count = std::min (longestBlock, length - start);
        circulatePiece (left.subspan (start, count), right.subspan (start, count));
    }
}

VORDA_WIDE_VECTORS void FeedbackNetwork::circulatePiece (std::span<float> left, std::span<float> right) noexcept
{
    std::array<float, longestBlock> shared, leftSecond, rightSecond;

    for (size_t done = 0; done < left.size();)
    {
        const auto end = done + lines.startRun (left.size() - done);

        for (; done < end; ++done)
        {
            const auto outputs = circulateFrame ({ left[done], right[done] });
            shared[done] = outputs.shared;
            left[done] = outputs.leftFirst;
            leftSecond[done] = outputs.leftSecond;
            right[done] = outputs.rightFirst;
            rightSecond[done] = outputs.rightSecond;
        }
    }

    // The blends turn so slowly that a block's worth of their angles comes from its first one and the turns of
    // each sample since, which the block's samples work out side by side.
    for (const auto& [side, first, second] : { std::tuple { size_t { 0 }, left, std::span (leftSecond) },
                                               { size_t { 1 }, right, std::span (rightSecond) } })
    {
        auto& blend = blends[side];
        const auto cosine = static_cast<float> (blend.cosine), sine = static_cast<float> (blend.sine);

        for (size_t t = 0; t < first.size(); ++t)
        {
            const auto turnedCosine = cosine * blend.turnCosines[t] - sine * blend.turnSines[t];
            const auto turnedSine = sine * blend.turnCosines[t] + cosine * blend.turnSines[t];
            first[t] = sharedGain * shared[t] + ownGain * (turnedCosine * first[t] + turnedSine * second[t]);
        }

        blend.turnBy (first.size());
    }
}

FeedbackNetwork::Outputs FeedbackNetwork::circulateFrame (StereoFrame diffused) noexcept
{
    constexpr auto lossless = 0.25f; // 1 / sqrt (numLines)

    // Any two outputs of the matrix are uncorrelated. These are far apart in their patterns of signs: the one that
    // both sides hear, and each side's two of its own, in the lower half and in the upper.
    constexpr size_t bothOutput = 15, leftOutputs[] { 5, 3 }, rightOutputs[] { 10, 12 };

    auto frame = lines.read();
    Lanes lower, upper;
    load (lower, upper, frame);
    applyHadamard (lower, upper);

    const Outputs output { upper[bothOutput - 8], lower[leftOutputs[0]], lower[leftOutputs[1]],
                           upper[rightOutputs[0] - 8], upper[rightOutputs[1] - 8] };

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
