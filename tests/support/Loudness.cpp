#include "support/Loudness.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <numeric>

namespace test
{
namespace
{
constexpr auto pi = std::numbers::pi;

/** A biquad in direct form I, in double precision. */
struct Biquad
{
    double b0, b1, b2, a1, a2;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;

    double process (double x)
    {
        const auto y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = std::exchange (x1, x);
        y2 = std::exchange (y1, y);
        return y;
    }
};

/** The two stages of the K-weighting at any rate: the analogue shelf and high-pass whose bilinear transforms at
    48 kHz give the coefficients that BS.1770 tabulates.
*/
std::pair<Biquad, Biquad> makeKWeighting (double rate)
{
    constexpr auto shelfFrequency = 1681.974450955533, shelfGainDb = 3.999843853973347, shelfQ = 0.7071752369554196;
    constexpr auto highPassFrequency = 38.13547087602444, highPassQ = 0.5003270373238773;

    auto k = std::tan (pi * shelfFrequency / rate);
    const auto vh = std::pow (10.0, shelfGainDb / 20.0), vb = std::pow (vh, 0.4996667741545416);
    auto a0 = 1.0 + k / shelfQ + k * k;
    const Biquad shelf { (vh + vb * k / shelfQ + k * k) / a0, 2.0 * (k * k - vh) / a0,
                         (vh - vb * k / shelfQ + k * k) / a0, 2.0 * (k * k - 1.0) / a0,
                         (1.0 - k / shelfQ + k * k) / a0 };

    k = std::tan (pi * highPassFrequency / rate);
    a0 = 1.0 + k / highPassQ + k * k;
    const Biquad highPass { 1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / highPassQ + k * k) / a0 };

    return { shelf, highPass };
}

std::vector<double> kWeightedSquares (Samples samples, double rate)
{
    auto [shelf, highPass] = makeKWeighting (rate);
    std::vector<double> squares;
    squares.reserve (samples.size());

    for (const double sample : samples)
        squares.push_back (std::pow (highPass.process (shelf.process (sample)), 2.0));

    return squares;
}

double toLoudness (double meanSquare)
{
    return meanSquare > 0.0 ? -0.691 + 10.0 * std::log10 (meanSquare) : silenceDb;
}

double mean (const std::vector<double>& values)
{
    return std::reduce (values.begin(), values.end()) / static_cast<double> (values.size());
}

/** In place, real in and complex out, for a power-of-two length. */
void transform (std::vector<std::complex<double>>& values)
{
    for (size_t i = 1, j = 0; i < values.size(); ++i)
    {
        auto bit = values.size() >> 1;

        for (; (j & bit) != 0; bit >>= 1)
            j ^= bit;

        j ^= bit;

        if (i < j)
            std::swap (values[i], values[j]);
    }

    for (size_t length = 2; length <= values.size(); length <<= 1)
    {
        const auto step = std::polar (1.0, -2.0 * pi / static_cast<double> (length));

        for (size_t start = 0; start < values.size(); start += length)
        {
            std::complex turn { 1.0 };

            for (size_t k = 0; k < length / 2; ++k, turn *= step)
            {
                const auto odd = values[start + k + length / 2] * turn;
                values[start + k + length / 2] = values[start + k] - odd;
                values[start + k] += odd;
            }
        }
    }
}
} // namespace

double integratedLoudness (Samples left, Samples right, double rate)
{
    const auto blockLength = static_cast<size_t> (std::lround (0.4 * rate));
    const auto hop = blockLength / 4;
    const auto leftSquares = kWeightedSquares (left, rate), rightSquares = kWeightedSquares (right, rate);
    const auto length = std::min (leftSquares.size(), rightSquares.size());

    std::vector<double> blocks;

    for (size_t start = 0; start + blockLength <= length; start += hop)
    {
        const auto sumOf = [&] (const std::vector<double>& squares)
        {
            const auto from = squares.begin() + static_cast<std::ptrdiff_t> (start);
            return std::reduce (from, from + static_cast<std::ptrdiff_t> (blockLength));
        };

        blocks.push_back ((sumOf (leftSquares) + sumOf (rightSquares)) / static_cast<double> (blockLength));
    }

    const auto gated = [&] (double threshold)
    {
        std::vector<double> kept;
        std::ranges::copy_if (blocks, std::back_inserter (kept),
                              [&] (double block) { return toLoudness (block) > threshold; });
        return kept;
    };

    const auto aboveAbsoluteGate = gated (-70.0);

    if (aboveAbsoluteGate.empty())
        return silenceDb;

    return toLoudness (mean (gated (toLoudness (mean (aboveAbsoluteGate)) - 10.0)));
}

std::vector<double> octaveLevelsDb (Samples left, Samples right, double rate)
{
    constexpr size_t frameLength = 8192;
    std::vector<double> power (frameLength / 2 + 1);
    std::vector<std::complex<double>> frame (frameLength);

    for (const auto channel : { left, right })
        for (size_t start = 0; start + frameLength <= channel.size(); start += frameLength / 2)
        {
            for (size_t i = 0; i < frameLength; ++i)
                frame[i] =
                    channel[start + i]
                    * std::pow (std::sin (pi * static_cast<double> (i) / static_cast<double> (frameLength)), 2.0);

            transform (frame);

            for (size_t k = 0; k < power.size(); ++k)
                power[k] += std::norm (frame[k]);
        }

    std::vector<double> octaves (numOctaves);
    const auto binWidth = rate / static_cast<double> (frameLength);

    for (size_t k = 1; k < power.size(); ++k)
    {
        const auto octave =
            static_cast<int> (std::floor (std::log2 (static_cast<double> (k) * binWidth / lowestOctaveEdge)));

        if (octave >= 0 && octave < numOctaves)
            octaves[static_cast<size_t> (octave)] += power[k];
    }

    const auto loudest = std::ranges::max (octaves);

    for (auto& octave : octaves)
        octave = loudest > 0.0 ? 10.0 * std::log10 (std::max (octave / loudest, 1.0e-30)) : silenceDb;

    return octaves;
}

} // namespace test
