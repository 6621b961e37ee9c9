#include "models/timefx/VyrReverbPlate.h"

namespace vyr
{
namespace
{

constexpr FeedbackNetwork::Voicing steel {
    .shortestMs = 7.3, .longestMs = 131, .diffuserMs = 9, .diffusion = 0.72, .turnsASecond = 0.53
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
    dispersions = {};

    for (auto& stages : dispersions)
    {
        for (size_t i = 0; i < stages.size(); ++i)
        {
            const auto position = static_cast<double> (i) / static_cast<double> (stages.size() - 1);
            stages[i].setCorner (sweep (position, lowestStageHz, highestStageHz), sampleRate);
        }
    }

    network.reset (steel, sampleRate);
}

float VyrReverbPlate::disperse (Dispersion& stages, double x) noexcept
{
    for (auto& stage : stages)
        x = stage.allPass (x);

    return static_cast<float> (x);
}

void VyrReverbPlate::reverberate (std::span<float> left, std::span<float> right) noexcept
{
    for (size_t i = 0; i < left.size(); ++i)
    {
        left[i] = disperse (dispersions[0], left[i]);
        right[i] = disperse (dispersions[1], right[i]);
    }

    network.diffuse (left, right);
    network.circulate (left, right);
}

} // namespace vyr
