#include "models/amps/AmpSaturationStage.h"

#include "dsp/WideVectors.h"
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
template <int power>
double raise (double size) noexcept
{
    if constexpr (power == 0)
        return 1.0;
    else if constexpr (power % 2 == 0)
        return raise<power / 2> (size * size);
    else
        return size * raise<power / 2> (size * size);
}

/** Bends the two half-waves a little differently, then rounds both off so that they are flat at full scale. The higher
    the order, the later the knee. */
template <int order>
double roundOff (double x) noexcept
{
    constexpr auto share = 1.0 / order;
    const auto reduced = clipToUnity (x) * share;
    const auto y = (reduced - 0.25 * std::abs (reduced) * reduced * (1.0 - signedRoot (reduced))) * order;
    return y * (1.0 + share) - y * raise<order> (std::abs (y)) * share;
}

} // namespace

void AmpSaturationStage::setSampleRate (double sampleRate) noexcept
{
    averaging = sampleRate > 1.9 * 44100.0;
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

    for (int start = 0; start < numSamples; start += maxPieceLength)
        processPiece (std::span (samples + start, static_cast<size_t> (std::min (maxPieceLength, numSamples - start))),
                      scale, order);
}

/** Each step runs over the whole piece before the next, so that the compiler may work out several values at once.
    Every step but the noise looks back at most one value, which the first slot of its row keeps from the piece
    before. */
VORDA_WIDE_VECTORS void AmpSaturationStage::processPiece (std::span<float> samples, double scale, int order) noexcept
{
    const auto length = samples.size();
    const auto depth = 1.0 / (order + 1);

    // At high rates, the mean of two samples keeps the band that the shapers see as it is at 44.1 kHz.
    const auto average = [this] (std::span<const double> row, size_t n)
    { return averaging ? (row[n + 1] + row[n]) / 2.0 : row[n + 1]; };

    for (size_t n = 0; n < length; ++n)
        scaled[n + 1] = samples[n] * scale;

    const auto shape = [&]<int knee>()
    {
        for (size_t n = 0; n < length; ++n)
            shaped[n + 1] = roundOff<knee> (average (scaled, n));
    };

    // clang-format off
    switch (order)
    {
        case 1:  shape.operator()<1>(); break;
        case 2:  shape.operator()<2>(); break;
        case 3:  shape.operator()<3>(); break;
        case 4:  shape.operator()<4>(); break;
        case 5:  shape.operator()<5>(); break;
        case 6:  shape.operator()<6>(); break;
        case 7:  shape.operator()<7>(); break;
        case 8:  shape.operator()<8>(); break;
        case 9:  shape.operator()<9>(); break;
        default: shape.operator()<10>(); break;
    }
    // clang-format on

    for (size_t n = 0; n < length; ++n)
        averaged[n + 1] = average (shaped, n);

    // The edges are bent by how fast the rounded signal falls.
    for (size_t n = 0; n < length; ++n)
    {
        const auto bend = 1.0 + 0.5 * signedRoot (averaged[n] - averaged[n + 1]);
        const auto y = average (averaged, n);
        bent[n] = clipToUnity ((y - std::abs (y) * y * bend * depth) * (1.0 / ceiling));
    }

    scaled[0] = scaled[length];
    shaped[0] = shaped[length];
    averaged[0] = averaged[length];

    // Xorshift noise of just under the last bit of a float of the size of each value.
    auto state = noiseState;

    for (size_t n = 0; n < length; ++n)
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        noise[n] = state;
    }

    noiseState = state;

    for (size_t n = 0; n < length; ++n)
    {
        constexpr std::uint32_t exponentBits = 0x7f800000;
        constexpr double noiseDepth = 0x1p62 * 5.5e-36, noiseMean = 2147483647.0;

        const auto value = bent[n];
        const auto octave =
            std::bit_cast<float> (std::bit_cast<std::uint32_t> (static_cast<float> (value)) & exponentBits);
        samples[n] = static_cast<float> (value + 2.0 * octave * noiseDepth * (noise[n] - noiseMean));
    }
}

} // namespace vyr
