#include "models/cabsdrives/VyrNoiseReduction.h"

namespace vyr
{
namespace
{

enum Parameter
{
    sensitivity,
    mode
};

constexpr ParamDefRow parameters[] { { "", 0, 100, 50 }, { "", 0, 1, 0, 1, "", ParamDefRow::Kind::toggle } };

constexpr auto lowestThresholdDb = -90.0, highestThresholdDb = -24.0;

/** Quick enough to keep the pick's attack. */
constexpr auto openingSeconds = 0.0005;

constexpr auto envelopeSeconds = 0.04;
constexpr auto expanderClosingSeconds = 0.04, gateClosingSeconds = 0.015;

/** An open gate stays open down to this share of the threshold, so a note that beats as it dies cannot rattle it. */
constexpr auto hysteresis = 0.4;

/** Longer than a cycle of the lowest bass note. */
constexpr auto holdSeconds = 0.05;

} // namespace

VyrNoiseReduction::VyrNoiseReduction (double initialSampleRate)
    : GlidingEffect (EffectTypeId::noiseReduction, initialSampleRate, Channels::stereo, parameters)
{
    prepare (initialSampleRate, longestPiece);
}

void VyrNoiseReduction::reset()
{
    envelope.reset (0.0, envelopeSeconds, sampleRate);
    expanderGain.reset (openingSeconds, expanderClosingSeconds, sampleRate);
    gateGain.reset (openingSeconds, gateClosingSeconds, sampleRate);
    holdLength = juce::roundToInt (holdSeconds * sampleRate);
    holdLeft = 0;
}

void VyrNoiseReduction::applyKnobs() noexcept
{
    threshold = decibelsToGain (std::lerp (lowestThresholdDb, highestThresholdDb, getPosition (sensitivity)));
    hardness = getKnob (mode);
}

void VyrNoiseReduction::render (std::span<float> left, std::span<float> right) noexcept
{
    for (size_t i = 0; i < left.size(); ++i)
    {
        const auto peak = std::max (std::abs (left[i]), std::abs (right[i]));
        const auto soft = getExpanderGain (peak);
        const auto gain = static_cast<float> (soft + hardness * (getGateGain (peak) - soft));
        left[i] *= gain;
        right[i] *= gain;
    }
}

double VyrNoiseReduction::getExpanderGain (double peak) noexcept
{
    // 1 : 3 below the threshold, with a round knee that is 6 dB down there.
    const auto power = juce::square (envelope.process (peak) / threshold);
    return expanderGain.process (power / (1.0 + power));
}

double VyrNoiseReduction::getGateGain (double peak) noexcept
{
    const auto isOpen = holdLeft > 0;
    holdLeft = peak > (isOpen ? hysteresis * threshold : threshold) ? holdLength : std::max (holdLeft - 1, 0);
    return gateGain.process (holdLeft > 0 ? 1.0 : 0.0);
}

} // namespace vyr
