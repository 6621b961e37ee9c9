#include "models/tubepreamp/DistortionSection.h"

#include <numbers>

namespace vyr
{
namespace
{

constexpr double lowerCorner = 300.0, middleCorner = 1200.0, upperCorner = 3200.0, highestFrequency = 15000.0;
constexpr double crossoverDamping = 1.0;

struct Band
{
    double decadesAtFullDrive, level;
};

/** From low to high. */
constexpr Band bands[] {
    { 0.9, 1.2589412 }, { 2.0, 1.584893192 }, { 1.2, 1.584893192 * 0.8413951417869425 }, { 0.8, 1.584893192 }
};

constexpr size_t hardestBand = 1;

double cubicClip (double x) noexcept
{
    const auto limited = clipToUnity (x);
    return limited * (1.0 - limited * limited * (1.0 / 3.0));
}

} // namespace

DistortionSection::Crossover::Crossover (double corner, double sampleRate) noexcept
    : low { circuit::lowPass (corner, sampleRate), circuit::lowPass (corner, crossoverDamping, sampleRate) },
      high { circuit::highPass (corner, sampleRate), circuit::highPass (corner, crossoverDamping, sampleRate) }
{
}

DistortionSection::DistortionSection (double sampleRate) noexcept
    : inputLowPass (circuit::lowPass (highestFrequency, std::numbers::sqrt2, sampleRate)),
      inputHighPass (circuit::highPass (circuit::couplingCorner, sampleRate)),
      outputLowPass (circuit::lowPass (circuit::millerCorner, sampleRate)),
      upper (upperCorner, sampleRate),
      middle (middleCorner, sampleRate),
      lower (lowerCorner, sampleRate),
      thirdBandAsLower (circuit::allPass (lowerCorner, crossoverDamping, sampleRate)),
      topBandAsMiddle (circuit::allPass (middleCorner, crossoverDamping, sampleRate)),
      topBandAsLower (thirdBandAsLower)
{
}

void DistortionSection::setDrive (double drive) noexcept
{
    for (size_t band = 0; band < numBands; ++band)
        bandGains[band] = std::pow (10.0, bands[band].decadesAtFullDrive * drive);

    cleanWeight = std::min (2.0 - 2.0 * drive, 1.0);
    clippedWeight = std::min (2.0 * drive, 1.0);
    dryBend = 1.25 * drive;
}

inline std::array<double, DistortionSection::numBands> DistortionSection::splitIntoBands (double x) noexcept
{
    const auto [belowUpper, top] = upper.split (inputHighPass.process (inputLowPass.process (x)));
    const auto [belowMiddle, third] = middle.split (belowUpper);
    const auto [first, second] = lower.split (belowMiddle);

    return { first, second, thirdBandAsLower.process (third), topBandAsLower.process (topBandAsMiddle.process (top)) };
}

double DistortionSection::process (double wet, double dry) noexcept
{
    const auto signals = splitIntoBands (wet);
    auto sum = 0.0;

    for (size_t band = 0; band < numBands; ++band)
        sum += bands[band].level * cubicClip (signals[band] * bandGains[band]);

    const auto bentDry = dry * (1.0 + dryBend * (3.0 - 4.0 * std::abs (dry)));
    return bentDry + cleanWeight * wet + clippedWeight * outputLowPass.process (sum);
}

double DistortionSection::clipFullRange (double wet) const noexcept
{
    constexpr double limit = 0.7, level = 0.5;
    return level * cubicClip (std::clamp (wet, -limit, limit) * bandGains[hardestBand]);
}

} // namespace vyr
