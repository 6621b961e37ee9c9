#include "models/cabsdrives/VyrCompressor.h"

namespace vyr
{
namespace
{

enum Parameter
{
    sense,
    level
};

constexpr ParamDefRow parameters[] { { "Sense", 1, 100, 21 }, { "Level", 0, 100, 50 } };

constexpr auto highestThresholdDb = -22.0, lowestThresholdDb = -48.0;
constexpr auto lowestRatio = 2.5, highestRatio = 10.0;

/** The envelope that leaves as loud as it came, with Level half-way. */
constexpr auto firmPlaying = 0.14;

/** The attack lets the pick through; the release is too slow to bend a low note's waveform. */
constexpr auto attackSeconds = 0.002, releaseSeconds = 0.18;

/** How far the envelope may lag. Otherwise a note out of silence would pop with the whole make-up gain. */
constexpr auto leastShareOfPeak = 0.7;

} // namespace

VyrCompressor::VyrCompressor (double initialSampleRate)
    : GlidingEffect (EffectTypeId::compressor, initialSampleRate, Channels::mono, parameters)
{
}

void VyrCompressor::reset()
{
    peaks.reset (0.0, releaseSeconds, sampleRate);
    smoothing.reset (attackSeconds, attackSeconds, sampleRate);
}

void VyrCompressor::applyKnobs() noexcept
{
    threshold = decibelsToGain (std::lerp (highestThresholdDb, lowestThresholdDb, getPosition (sense)));
    slope = 1.0 - 1.0 / sweep (getPosition (sense), lowestRatio, highestRatio);
    outputGain = volumeTaper (getPosition (level)) / volumeTaper (0.5) / getGainFor (firmPlaying);
}

double VyrCompressor::getGainFor (double envelope) const noexcept
{
    // Unity far below the threshold and the ratio far above it, with a knee some 12 dB wide.
    return std::pow (1.0 + juce::square (envelope / threshold), -0.5 * slope);
}

void VyrCompressor::render (std::span<float> samples, std::span<float>) noexcept
{
    for (auto& x : samples)
    {
        const auto peak = peaks.process (std::abs (x));
        x *=
            static_cast<float> (outputGain * getGainFor (std::max (smoothing.process (peak), leastShareOfPeak * peak)));
    }
}

} // namespace vyr
