#include "models/timefx/VyrReverbPlate.h"

namespace vyr
{
namespace
{

constexpr FeedbackNetwork::Voicing steel {
    .shortestMs = 7.3, .longestMs = 131, .diffuserMs = 9, .diffusion = 0.72, .turnsASecond = 0.19
};

constexpr auto lowestHz = 120.0, highestHz = 12000.0;

/** The all-pass stages are spread over this range, which holds the lowest notes back by some 6 ms. */
constexpr auto lowestStageHz = 140.0, highestStageHz = 2200.0;

} // namespace

VyrReverbPlate::VyrReverbPlate (double initialSampleRate)
    : ReverbEffect (EffectTypeId::reverbPlate, initialSampleRate, rows, { lowestHz, highestHz })
{
}

void VyrReverbPlate::resetTail()
{
    stageCharges = {};

    for (size_t i = 0; i < numStages; ++i)
    {
        const auto position = static_cast<double> (i) / static_cast<double> (numStages - 1);
        stageShares[i] = cmn::OnePoleFilter::getShare (sweep (position, lowestStageHz, highestStageHz), sampleRate);
    }

    network.reset (steel, sampleRate);
}

void VyrReverbPlate::reverberate (std::span<float> left, std::span<float> right) noexcept
{
    // Both channels through each stage at once: an all-pass is twice its low-pass less what went in.
    for (size_t i = 0; i < left.size(); ++i)
    {
        Pair x { left[i], right[i] };

        for (size_t stage = 0; stage < numStages; ++stage)
        {
            const Pair share { stageShares[stage], stageShares[stage] };
            x = 2.0 * cmn::OnePoleFilter::lowPass (x, share, stageCharges[stage]) - x;
        }

        left[i] = static_cast<float> (x[0]);
        right[i] = static_cast<float> (x[1]);
    }

    network.diffuse (left, right);
    network.circulate (left, right);
}

} // namespace vyr
