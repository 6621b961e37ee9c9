#include "models/timefx/VyrReverbSpring.h"

namespace vyr
{
namespace
{

/** The driver's coil takes no bass. */
constexpr auto lowestHz = 150.0, highestHz = 5000.0;

} // namespace

VyrReverbSpring::VyrReverbSpring (double initialSampleRate)
    : ReverbEffect (EffectTypeId::reverbSpring, initialSampleRate, rows, { lowestHz, highestHz })
{
}

void VyrReverbSpring::resetTail()
{
    constexpr auto method = cmn::StreamResampler::Method::polyphase;
    constexpr auto longest = static_cast<int> (longestPiece);
    factor = static_cast<size_t> (std::max (1, juce::roundToInt (sampleRate / SpringTank::nominalRate)));
    const auto ratio = static_cast<int> (factor);

    toTank.emplace (ratio, 1, longest, method);
    fromLeftPickup.emplace (1, ratio, longest, method);
    fromRightPickup.emplace (1, ratio, longest, method);
    tank.reset (static_cast<double> (sampleRate) / ratio);
}

void VyrReverbSpring::reverberate (std::span<float> left, std::span<float> right) noexcept
{
    const auto count = static_cast<int> (left.size());
    std::ranges::transform (left, right, left.begin(), [] (float l, float r) { return 0.5f * (l + r); });

    toTank->write (left.data(), count);
    const auto slowCount = toTank->read (left.data(), count);
    tank.process (left.first (static_cast<size_t> (slowCount)), right);

    for (const auto& [pickup, channel] : { std::pair { &*fromLeftPickup, left }, { &*fromRightPickup, right } })
    {
        pickup->write (channel.data(), slowCount);
        pickup->read (channel.data(), count);
    }
}

} // namespace vyr
