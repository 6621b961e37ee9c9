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

/** With Level half-way, playing whose envelope lies here leaves as loud as it came: where a DI's loudness is made.
    The harder it is squeezed, the more of its loudness comes from the softer notes. */
constexpr auto loudestPlayingDb = -14.0, softestPlayingDb = -20.0;

/** The pick passes before the gain comes down: of every rise in the reduction, this share acts at once and the rest
    over the attack time, so that each note's pick stands out of its sustain without popping by the whole make-up. */
constexpr auto attackSeconds = 0.015, atOnceShare = 0.4;

/** The envelope falls too slowly to bend a low note's waveform, and the gain follows it without a ripple. */
constexpr auto envelopeReleaseSeconds = 0.15, gainReleaseSeconds = 0.05;

/** How far a note's pick may stand above its own sustain: at a high Sense, a hard note out of silence would otherwise
    come out far louder than it went in. */
constexpr auto pickRoomDb = 15.0;

/** decibelsToGain() without the power, once a sample. */
constexpr auto nepersPerDecibel = std::numbers::ln10 / 20.0;

double getFollowingShare (double seconds, double sampleRate)
{
    return -std::expm1 (-1.0 / (seconds * sampleRate));
}

} // namespace

VyrCompressor::VyrCompressor (double initialSampleRate)
    : GlidingEffect (EffectTypeId::compressor, initialSampleRate, Channels::stereo, parameters)
{
    // Both knobs only set what ramps, so a sweep designs once a piece, not at the glide's pace.
    rampToTunings();
}

void VyrCompressor::reset()
{
    envelope.reset (0.0, envelopeReleaseSeconds, sampleRate);
    attackShare = getFollowingShare (attackSeconds, sampleRate);
    releaseShare = getFollowingShare (gainReleaseSeconds, sampleRate);
    reductionDb = 0.0;
    tunedSense.reset();
}

void VyrCompressor::applyKnobs() noexcept
{
    // Sense takes four powers and a logarithm, which a sweep of Level should not cost with every tuning.
    if (const auto position = getPositionAhead (sense); position != tunedSense)
    {
        tunedSense = position;
        senseThreshold = decibelsToGain (std::lerp (highestThresholdDb, lowestThresholdDb, position));
        senseSlope = 1.0 - 1.0 / sweep (position, lowestRatio, highestRatio);
        const auto playingDb = std::lerp (loudestPlayingDb, softestPlayingDb, position);
        makeUpGain = decibelsToGain (getReductionDb (decibelsToGain (playingDb), senseThreshold, senseSlope));
    }

    const auto gain = volumeTaper (getPositionAhead (level)) / volumeTaper (0.5) * makeUpGain;
    tuning.rampTo ({ senseThreshold, senseSlope, gain }, getRampLength());
}

double VyrCompressor::getReductionDb (double peak, double threshold, double slope) noexcept
{
    // None far below the threshold and the ratio's far above it, with a knee some 12 dB wide.
    return slope * 10.0 * std::log10 (1.0 + juce::square (peak / threshold));
}

void VyrCompressor::render (std::span<float> left, std::span<float> right) noexcept
{
    for (size_t i = 0; i < left.size(); ++i)
    {
        tuning.step();

        // Linked, so that a chord keeps its place between the sides.
        const auto peak = envelope.process (std::max (std::abs (left[i]), std::abs (right[i])));
        const auto settledDb = getReductionDb (peak, tuning[threshold], tuning[slope]);
        reductionDb += (settledDb > reductionDb ? attackShare : releaseShare) * (settledDb - reductionDb);

        const auto appliedDb =
            std::max (reductionDb + atOnceShare * std::max (0.0, settledDb - reductionDb), settledDb - pickRoomDb);
        const auto gain = static_cast<float> (tuning[outputGain] * std::exp (-nepersPerDecibel * appliedDb));
        left[i] *= gain;
        right[i] *= gain;
    }
}

} // namespace vyr
