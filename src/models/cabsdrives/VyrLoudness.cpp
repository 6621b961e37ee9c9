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
    // The lifts and the trim are gains, which ramp to where the knobs will be at the next tuning.
    const auto getGain = [this] (int index) {
        return static_cast<float> (decibelsToGain (getKnobAhead (index) * decibelsPerStep * getPositionAhead (amount)));
    };

    lowGain.rampTo (getGain (lowLift), getRampLength());
    highGain.rampTo (getGain (highLift), getRampLength());
    trim.rampTo (1.0f / getGain (fullTrim), getRampLength());
    rounding = getKnob (saturation) / juce::square (saturationCeiling);

    for (auto& [low, high] : shelves)
    {
        low.setCorner (getKnob (lowCorner), sampleRate);
        high.setCorner (getKnob (highCorner), sampleRate);
    }
}

void VyrLoudness::render (std::span<float> left, std::span<float> right) noexcept
{
    // Gains that hold for the whole piece are read once.
    if (lowGain.isRamping() || highGain.isRamping() || trim.isRamping())
        lift (left, right, [this] (size_t i) { return Gains { lowGain.at (i), highGain.at (i), trim.at (i) }; });
    else
        lift (left, right, [held = Gains { lowGain.at (0), highGain.at (0), trim.at (0) }] (size_t) { return held; });

    for (auto* gain : { &lowGain, &highGain, &trim })
        gain->advance (left.size());
}

template <typename GainsAt>
void VyrLoudness::lift (std::span<float> left, std::span<float> right, GainsAt gainsAt) noexcept
{
    for (size_t channel = 0; const auto samples : { left, right })
    {
        auto& [low, high] = shelves[channel++];

        for (size_t i = 0; i < samples.size(); ++i)
        {
            const double x = samples[i];
            const auto [lowLift, highLift, trimGain] = gainsAt (i);
            const auto lifted = trimGain * high.highShelf (x + (lowLift - 1.0) * low.lowPass (x), highLift);
            samples[i] = static_cast<float> (lifted / std::sqrt (1.0 + rounding * lifted * lifted));
        }
    }
}

} // namespace vyr
