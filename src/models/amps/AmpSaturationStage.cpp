#include "models/amps/AmpSaturationStage.h"

#include "models/FilterSections.h"

#include <juce_core/juce_core.h>

#include <bit>

namespace vyr
{
namespace
{

constexpr float smallestAmount = 0.01f;
constexpr double ceiling = 0.52;

double signedRoot (double value) noexcept
{
    return std::copysign (std::sqrt (std::abs (value)), value);
}

/** Raises a size to a whole power by squaring, which waits for fewer products than a row of them. */
double raise (double size, int power) noexcept
{
    auto result = 1.0;

    for (; power > 0; power >>= 1, size *= size)
        if ((power & 1) != 0)
            result *= size;

    return result;
}

/** Bends the two half-waves a little differently, then rounds both off so that they are flat at full scale. The higher
    the order, the later the knee; share is its reciprocal. */
double roundOff (double x, int order, double share) noexcept
{
    const auto reduced = clipToUnity (x) * share;
    const auto y = (reduced - 0.25 * std::abs (reduced) * reduced * (1.0 - signedRoot (reduced))) * order;
    return y * (1.0 + share) - y * raise (std::abs (y), order) * share;
}

} // namespace

void AmpSaturationStage::setSampleRate (double sampleRate) noexcept
{
    averaging = sampleRate > 1.9 * 44100.0;
}

/** At high rates, the mean of two samples keeps the band that the shapers see as it is at 44.1 kHz. */
inline double AmpSaturationStage::average (double value, double& previous) const noexcept
{
    const auto before = std::exchange (previous, value);
    return averaging ? (value + before) / 2.0 : value;
}

/** Depth is the reciprocal of one more than the order. */
inline double AmpSaturationStage::bendEdges (double value, double depth) noexcept
{
    const auto bend = 1.0 + 0.5 * signedRoot (prevOut - value);
    const auto y = average (value, prevOut);
    return y - std::abs (y) * y * bend * depth;
}

/** Adds xorshift noise of just under the last bit of a float of this size. */
inline float AmpSaturationStage::dither (double value) noexcept
{
    constexpr std::uint32_t exponentBits = 0x7f800000;
    constexpr double depth = 0x1p62 * 5.5e-36, noiseMean = 2147483647.0;

    noiseState ^= noiseState << 13;
    noiseState ^= noiseState >> 17;
    noiseState ^= noiseState << 5;

    const auto octave = std::bit_cast<float> (std::bit_cast<std::uint32_t> (static_cast<float> (value)) & exponentBits);
    return static_cast<float> (value + 2.0 * octave * depth * (noiseState - noiseMean));
}

bool AmpSaturationStage::leavesAlone() const noexcept
{
    return amount < smallestAmount;
}

void AmpSaturationStage::process (float* samples, int numSamples) noexcept
{
    const float strength = amount;

    if (strength < smallestAmount)
        return;

    const double scale = inputScale;
    const auto order = juce::roundToInt ((1.0 - strength) * 9.0 + 1.0);
    const auto share = 1.0 / order, depth = 1.0 / (order + 1);

    for (int i = 0; i < numSamples; ++i)
    {
        const auto rounded = roundOff (average (samples[i] * scale, prevIn), order, share);
        const auto bent = bendEdges (average (rounded, prevShaped), depth);
        samples[i] = dither (clipToUnity (bent * (1.0 / ceiling)));
    }
}

} // namespace vyr
