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

constexpr auto lowestThresholdDb = -80.0, highestThresholdDb = -40.0;

/** The window of the RMS level: long enough that hiss reads steadily and the lowest bass note barely ripples,
    short enough to follow a chug.
*/
constexpr auto levelSeconds = 0.01;

/** A pick's first burst opens the gate before the 10 ms level has risen: its RMS level over a third of a
    millisecond, this far over the threshold. Gaussian hiss just under the threshold peaks 12 dB over it every few
    seconds, but its level over that window strays by a decibel or two, and a single peak does not make a burst.
*/
constexpr auto burstDb = 12.0, burstSeconds = 0.0003;

/** The gate opens at this much over the threshold and closes under it, so that hiss near it cannot rattle it. */
constexpr auto hysteresisDb = 6.0;

/** Quick enough to keep the pick's attack, even of a soft note struck into a closed gate. */
constexpr auto openingSeconds = 0.00005;

/** The time constant of the fade once the playing is under the threshold: the gain falls 20 dB in about 90 ms and
    60 dB in about 280 ms, so that a tail fades out rather than stopping in a click.
*/
constexpr auto closingSeconds = 0.04;

/** Longer than a cycle of the lowest bass note, whose level dips twice a cycle. */
constexpr auto holdSeconds = 0.05;

/** The power of ten as a natural exponential in single precision, which costs a fifth as much: a sweep of the knob
    takes one a tuning, and a threshold needs no finer steps than a millionth of a decibel. */
double powerFromDb (double decibels) noexcept
{
    return std::exp (static_cast<float> (decibels * std::numbers::ln10 / 10.0));
}

/** What the hysteresis and a burst stand above the threshold, as ratios of power. */
const auto openingRatio = powerFromDb (hysteresisDb), burstRatio = powerFromDb (burstDb);

} // namespace

VyrNoiseReduction::VyrNoiseReduction (double initialSampleRate)
    : GlidingEffect (EffectTypeId::noiseReduction, initialSampleRate, Channels::stereo, parameters)
{
    prepare (initialSampleRate, longestPiece);
}

void VyrNoiseReduction::reset()
{
    meanSquare.reset (levelSeconds, levelSeconds, sampleRate);
    burstMeanSquare.reset (burstSeconds, burstSeconds, sampleRate);
    expanderGain.reset (openingSeconds, closingSeconds, sampleRate);
    gateGain.reset (openingSeconds, closingSeconds, sampleRate);
    holdLength = juce::roundToInt (holdSeconds * sampleRate);
    holdLeft = 0;
}

void VyrNoiseReduction::applyKnobs() noexcept
{
    // As std::lerp gives it between the two, without the checks for the ends and beyond them.
    const auto thresholdDb = lowestThresholdDb + getPosition (sensitivity) * (highestThresholdDb - lowestThresholdDb);
    thresholdPower = powerFromDb (thresholdDb);
    thresholdPowerToTheFourth = juce::square (juce::square (thresholdPower));
    openingPower = thresholdPower * openingRatio;
    burstPower = thresholdPower * burstRatio;
    hardness = getKnob (mode);
}

void VyrNoiseReduction::render (std::span<float> left, std::span<float> right) noexcept
{
    for (size_t i = 0; i < left.size(); ++i)
    {
        const auto peak = std::max (std::abs (left[i]), std::abs (right[i]));
        const auto square = juce::square (static_cast<double> (peak));
        const auto power = meanSquare.process (square);
        const auto burst = burstMeanSquare.process (square) > burstPower;
        const auto soft = getExpanderGain (std::max (power, burst ? openingPower : 0.0));
        const auto gain = static_cast<float> (soft + hardness * (getGateGain (power, burst) - soft));
        left[i] *= gain;
        right[i] *= gain;
    }
}

double VyrNoiseReduction::getExpanderGain (double power) noexcept
{
    // p^4 / (1 + p^4) of the power over the threshold: 0.5 dB down at 3 dB over it and within 0.04 dB of unity from
    // 6 dB over, 6 dB down at it, and falling 8 dB for each dB under it, which puts hiss 5 dB under 40 dB down. As
    // P^4 / (P^4 + T^4) of the power and the threshold, it takes one division.
    const auto fourth = juce::square (juce::square (power));
    return expanderGain.process (fourth / (fourth + thresholdPowerToTheFourth));
}

double VyrNoiseReduction::getGateGain (double power, bool burst) noexcept
{
    if (power > openingPower || burst || (holdLeft > 0 && power > thresholdPower))
        holdLeft = holdLength;
    else
        holdLeft = std::max (holdLeft - 1, 0);

    return gateGain.process (holdLeft > 0 ? 1.0 : 0.0);
}

} // namespace vyr
