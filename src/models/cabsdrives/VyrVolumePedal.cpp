#include "models/cabsdrives/VyrVolumePedal.h"

namespace vyr
{
namespace
{

enum Parameter
{
    pedal,
    pan
};

constexpr ParamDefRow parameters[] { { "Pedal", 0, 100, 50 }, { "Pan", -100, 100, 0 } };

/** For a pan that has come this far, 0 to 1, from the opposite side. */
double getSideGain (double nearness)
{
    return std::sin (std::numbers::pi * std::min (nearness, 0.5));
}

} // namespace

VyrVolumePedal::VyrVolumePedal (double initialSampleRate)
    : GlidingEffect (EffectTypeId::volumePedal, initialSampleRate, Channels::stereo, parameters)
{
}

void VyrVolumePedal::applyKnobs() noexcept
{
    const auto volume = volumeTaper (getPosition (pedal));
    leftGain = static_cast<float> (volume * getSideGain (1.0 - getPosition (pan)));
    rightGain = static_cast<float> (volume * getSideGain (getPosition (pan)));
}

void VyrVolumePedal::render (std::span<float> left, std::span<float> right) noexcept
{
    juce::FloatVectorOperations::multiply (left.data(), leftGain, left.size());
    juce::FloatVectorOperations::multiply (right.data(), rightGain, right.size());
}

} // namespace vyr
