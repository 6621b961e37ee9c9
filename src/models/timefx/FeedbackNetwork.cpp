#include "models/timefx/FeedbackNetwork.h"

#include "dsp/WideVectors.h"
#include "models/KnobLaws.h"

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

/** Every output becomes the sum of all inputs, with signs that differ from any other output's in half the places.
    That multiplies the energy by the size. */
template <size_t size>
void applyHadamard (std::array<float, size>& frame) noexcept
{
    for (auto remaining = size; remaining > 1; remaining /= 2)
    {
        const auto last = frame;

        for (size_t i = 0; i < size / 2; ++i)
        {
            frame[2 * i] = last[i] + last[i + size / 2];
            frame[2 * i + 1] = last[i] - last[i + size / 2];
        }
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

VORDA_WIDE_VECTORS StereoFrame FeedbackNetwork::circulate (StereoFrame diffused) noexcept
{
    constexpr auto lossless = 0.25f; // 1 / sqrt (numLines)

    // Any two outputs of the matrix are uncorrelated. These two are far apart in their pattern of signs.
    constexpr size_t leftOutput = 5, rightOutput = 10;

    auto frame = lines.read();
    applyHadamard (frame);

    for (auto& x : frame)
        x *= lossless;

    const StereoFrame output { frame[leftOutput], frame[rightOutput] };
    inputGain.step();

    for (size_t i = 0; i < numLines; i += 2)
    {
        frame[i] += inputGain[0] * diffused.left;
        frame[i + 1] += inputGain[0] * diffused.right;
    }

    lines.write (frame);
    return output;
}

} // namespace vyr
