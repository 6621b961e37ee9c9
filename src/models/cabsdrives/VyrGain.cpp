#include "models/cabsdrives/VyrGain.h"

namespace vyr
{
namespace
{

enum Parameter
{
    boost
};

constexpr ParamDefRow parameters[] { { "Gain", 0, 100, 25 } };
constexpr auto fullBoostDb = 24.0;

} // namespace

VyrGain::VyrGain (double initialSampleRate)
    : GlidingEffect (EffectTypeId::gain, initialSampleRate, Channels::stereo, parameters)
{
}

void VyrGain::applyKnobs() noexcept
{
    // The power of ten that decibelsToGain() takes, as a natural exponential, which costs half as much.
    gain = static_cast<float> (std::exp (fullBoostDb * std::numbers::ln10 / 20.0 * getPosition (boost)));
}

void VyrGain::render (std::span<float> left, std::span<float> right) noexcept
{
    for (const auto channel : { left, right })
        juce::FloatVectorOperations::multiply (channel.data(), gain, channel.size());
}

} // namespace vyr
