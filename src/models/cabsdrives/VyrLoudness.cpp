#include "models/cabsdrives/VyrLoudness.h"

namespace vyr
{
namespace
{

enum Parameter
{
    amount,
    lowCorner,
    lowLift,
    highCorner,
    highLift,
    fullTrim,
    saturation
};

using enum ParamDefRow::Kind;

/** The gains count tenths of a decibel. */
constexpr auto decibelsPerStep = 0.1;

/** Saturation keeps the peaks 3 dB below full scale. */
constexpr auto saturationCeiling = 0.7;

constexpr ParamDefRow parameters[] {
    { "Mix", 0, 100, 0 },
    { "LowCorner", 1, 10000, 304, 1, "Hz", hertz },
    { "LowLift", 0, 240, 86, 1, "dB", decibels },
    { "HighCorner", 100, 16000, 3232, 1, "Hz", hertz },
    { "HighLift", 0, 240, 93, 1, "dB", decibels },
    { "Trim", 0, 240, 9, 1, "dB", decibels },
    { "Saturation", 0, 1, 0, 1, "", toggle },
};

} // namespace

VyrLoudness::VyrLoudness (double initialSampleRate)
    : GlidingEffect (EffectTypeId::loudness, initialSampleRate, Channels::stereo, parameters)
{
}

void VyrLoudness::applyKnobs() noexcept
{
    const auto getGain = [this] (int index)
    { return decibelsToGain (getKnob (index) * decibelsPerStep * getPosition (amount)); };

    lowGain = getGain (lowLift);
    highGain = getGain (highLift);
    trim = 1.0 / getGain (fullTrim);
    rounding = getKnob (saturation) / juce::square (saturationCeiling);

    for (auto& [low, high] : shelves)
    {
        low.setCorner (getKnob (lowCorner), sampleRate);
        high.setCorner (getKnob (highCorner), sampleRate);
    }
}

void VyrLoudness::render (std::span<float> left, std::span<float> right) noexcept
{
    for (size_t channel = 0; const auto samples : { left, right })
    {
        auto& [low, high] = shelves[channel++];

        for (auto& x : samples)
        {
            const auto lifted = trim * high.highShelf (x + (lowGain - 1.0) * low.lowPass (x), highGain);
            x = static_cast<float> (lifted / std::sqrt (1.0 + rounding * lifted * lifted));
        }
    }
}

} // namespace vyr
