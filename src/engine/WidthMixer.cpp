#include "engine/WidthMixer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <utility>

namespace vyr
{
namespace
{

/** sin x / x and (1 - cos x) / x^2 as polynomials in x^2, fitted by least squares on 0 to pi / 2. There they stay
    within 1e-8 of the functions, below a float's resolution, for a few multiplications where the library's functions
    take several dozen instructions and branches at every sample. */
double quarterSine (double x) noexcept
{
    const auto t = x * x;
    return x
           * (0.9999999980628551
              + t
                    * (-0.16666659718983443
                       + t * (0.0083330798112403 + t * (-0.00019810748588892774 + t * 2.608387667233808e-06))));
}

double quarterVersine (double x) noexcept
{
    const auto t = x * x;
    return t
           * (0.4999999998373223
              + t
                    * (-0.0416666608435856
                       + t * (0.0013888676485260404 + t * (-2.47760307245305e-05 + t * 2.632501213485978e-07))));
}

/** Blends the side signal towards a sine curve (amount > 0, wider) or its mirror image (amount < 0, narrower). */
double bendSide (double side, double amount) noexcept
{
    if (amount == 0.0)
        return side;

    const auto angle = std::min (std::abs (side), 1.0) * std::numbers::pi / 2.0;
    const auto shape = amount > 0.0 ? quarterSine (angle) : quarterVersine (angle);
    return side * (1.0 - std::abs (amount)) + std::copysign (amount * shape, side);
}

/** In samples: none at width 0.5, and about one at 44100 Hz at either end. */
double getSideDelay (double width, double sampleRate) noexcept
{
    constexpr double samplesAtReferenceRate = 20.0;
    constexpr double referenceRate = 44100.0;
    const auto sine = quarterSine (std::abs (width - 0.5));
    return samplesAtReferenceRate * juce::square (sine * sine) * sampleRate / referenceRate;
}

/** The unit in the last place of a float of this magnitude. Zero counts as a value just below 1. */
double getFloatResolution (double value) noexcept
{
    constexpr std::uint64_t exponentBits = 0x7FF0'0000'0000'0000;
    const auto powerOfTwo = std::bit_cast<double> (std::bit_cast<std::uint64_t> (value) & exponentBits);
    return (value == 0.0 ? 0.5 : powerOfTwo) * std::numeric_limits<float>::epsilon();
}

/** Squares the value modulo each prime in turn. The first products wrap on purpose, and then count as signed. */
template <std::int32_t... primes>
std::int32_t scatter (std::uint32_t value) noexcept
{
    ((value = static_cast<std::uint32_t> (static_cast<std::int32_t> (value * value) % primes)), ...);
    return static_cast<std::int32_t> (value);
}

} // namespace

void WidthMixer::setWidth (float newWidth) noexcept
{
    width.setTargetValue (std::clamp (newWidth, 0.0f, 1.0f));
}

void WidthMixer::setSampleRate (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    width.reset (sampleRate);
    delayRampLeft = 0;
}

void WidthMixer::process (float* left, float* right, int numSamples) noexcept
{
    auto currentWidth = static_cast<double> (width.getCurrentValue());

    if (delayRampLeft == 0)
        sideDelay = getSideDelay (currentWidth, sampleRate);

    for (int done = 0; done < numSamples;)
    {
        // While the width glides, the delay, whose law takes a sine and a power, follows it in straight lines
        // between points a ramp apart, and the width goes along its own ramp in the same pieces. A line runs on
        // across blocks, so that the sound does not depend on them.
        const auto isGliding = width.isSmoothing();

        if (delayRampLeft == 0 && isGliding)
        {
            delayTarget = getSideDelay (width.getValueAfter (delayRampLength), sampleRate);
            delayStep = (delayTarget - sideDelay) / delayRampLength;
            delayRampLeft = delayRampLength;
        }

        const auto count = delayRampLeft > 0 ? std::min (numSamples - done, delayRampLeft) : numSamples - done;
        const auto widthStep = isGliding ? (width.skip (count) - currentWidth) / count : 0.0;
        const auto sideDelayStep = delayRampLeft > 0 ? delayStep : 0.0;

        for (int i = done; i < done + count; ++i)
        {
            currentWidth += widthStep;
            sideDelay += sideDelayStep;

            const auto l = addNoiseFloor (left[i]);
            const auto r = addNoiseFloor (right[i]);
            const auto mid = l + r;
            const auto side = delaySide (bendSide (l - r, 2.0 * currentWidth - 1.0), sideDelay);

            left[i] = dither ((mid + side) / 2.0, ditherL);
            right[i] = dither ((mid - side) / 2.0, ditherR);
        }

        // The ramps' own values where the piece ends, as adding up the steps rounds.
        currentWidth = width.getCurrentValue();

        if (delayRampLeft > 0 && (delayRampLeft -= count) == 0)
            sideDelay = delayTarget;

        done += count;
    }
}

double WidthMixer::addNoiseFloor (double sample) noexcept
{
    constexpr double smallestNormal = 1.2e-38;
    constexpr double noiseLevel = 1.0e-16;
    constexpr std::uint32_t noisePeriod = 1700021;

    if (! (std::abs (sample) < smallestNormal))
        return sample;

    noiseCounter = noiseCounter % noisePeriod + 1;
    return scatter<170003, 17011, 1709, 173, 17> (noiseCounter) * noiseLevel;
}

double WidthMixer::delaySide (double side, double delay) noexcept
{
    const auto wholeSamples = std::lrint (delay);
    const auto fraction = delay - static_cast<double> (wholeSamples);

    delayLine[writePos] = delayLine[writePos + delayLength] = side;
    const auto readPos = writePos + static_cast<size_t> (wholeSamples);
    writePos = writePos > 1 ? writePos - 1 : delayLength;

    return (1.0 - fraction) * delayLine[readPos] + fraction * delayLine[readPos + 1];
}

float WidthMixer::dither (double sample, double& previousDither) noexcept
{
    constexpr std::uint32_t randomMax = 0x7FFF;
    const auto current = static_cast<double> (random() & randomMax) / randomMax * getFloatResolution (sample);

    // Taking the previous value away again moves the dither's energy to the top of the spectrum.
    return static_cast<float> (sample + current - std::exchange (previousDither, current));
}

} // namespace vyr
