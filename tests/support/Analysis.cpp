#include "support/Analysis.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <complex>
#include <numbers>
#include <numeric>
#include <random>

namespace test
{
namespace
{
using Complex = std::complex<double>;

constexpr auto twoPi = 2.0 * std::numbers::pi;

/** Seven-term Blackman-Harris: side lobes below -180 dB, a main lobe of seven bins to each side. */
constexpr double windowTerms[] { 0.27105140069342, -0.43329793923448, 0.21812299954311, -0.06592544638803,
                                 0.01081174209837, -0.00077658482522, 0.00001388721735 };
constexpr auto mainLobeBins = 8.0;

/** Scaled so that a sine's amplitude is the magnitude of its transform. */
std::vector<Complex> windowed (Samples samples)
{
    const auto length = static_cast<double> (samples.size());
    std::vector<Complex> result;

    for (const auto sample : samples)
    {
        const auto angle = twoPi * static_cast<double> (result.size()) / length;
        auto weight = 0.0;

        for (size_t term = 0; term < std::size (windowTerms); ++term)
            weight += windowTerms[term] * std::cos (static_cast<double> (term) * angle);

        result.emplace_back (sample * weight * 2.0 / (windowTerms[0] * length));
    }

    return result;
}

double amplitudeAt (const std::vector<Complex>& windowedSamples, double frequency, double rate)
{
    const auto step = std::polar (1.0, twoPi * frequency / rate);
    Complex sum;

    for (const auto& sample : windowedSamples)
        sum = sum * step + sample;

    return std::abs (sum);
}

void transform (std::vector<Complex>& values)
{
    const auto half = values.size() / 2;

    if (half == 0)
        return;

    std::vector<Complex> even (half), odd (half);

    for (size_t i = 0; i < half; ++i)
    {
        even[i] = values[2 * i];
        odd[i] = values[2 * i + 1];
    }

    transform (even);
    transform (odd);

    for (size_t k = 0; k < half; ++k)
    {
        const auto turned =
            odd[k] * std::polar (1.0, -twoPi * static_cast<double> (k) / static_cast<double> (values.size()));
        values[k] = even[k] + turned;
        values[k + half] = even[k] - turned;
    }
}

/** Unlike std::max, keeps a NaN. */
double larger (double a, double b)
{
    return std::isnan (a) || a > b ? a : b;
}
} // namespace

double toDb (double gain)
{
    return larger (20.0 * std::log10 (gain), silenceDb);
}

Samples skip (Samples samples, int count)
{
    return samples.subspan (static_cast<size_t> (count));
}

double rmsDb (Samples samples)
{
    auto energy = 0.0;

    for (const double sample : samples)
        energy += sample * sample;

    return toDb (std::sqrt (energy / static_cast<double> (samples.size())));
}

double peakDb (Samples samples)
{
    return toDb (largestDifference (samples, Signal (samples.size())));
}

bool allFinite (Samples samples)
{
    return std::ranges::all_of (samples, [] (float sample) { return std::isfinite (sample); });
}

double largestStep (Samples samples)
{
    return samples.empty() ? 0.0 : largestDifference (samples.first (samples.size() - 1), samples.subspan (1));
}

double largestDifference (Samples a, Samples b)
{
    if (a.size() != b.size())
        return std::numeric_limits<double>::infinity();

    auto largest = 0.0;

    for (size_t i = 0; i < a.size(); ++i)
        largest = larger (largest, std::abs (static_cast<double> (a[i]) - b[i]));

    return largest;
}

double correlation (Samples a, Samples b)
{
    const auto dot = [] (Samples x, Samples y) { return std::inner_product (x.begin(), x.end(), y.begin(), 0.0); };
    return dot (a, b) / std::sqrt (dot (a, a) * dot (b, b));
}

double levelAtDb (Samples samples, double frequency, double rate)
{
    return toDb (amplitudeAt (windowed (samples), frequency, rate));
}

std::vector<double> spectrumDb (Samples samples)
{
    auto bins = windowed (samples.last (std::bit_floor (samples.size())));
    transform (bins);

    std::vector<double> levels;

    for (size_t k = 0; k <= bins.size() / 2; ++k)
        levels.push_back (toDb (std::abs (bins.at (k))));

    return levels;
}

double thdDb (Samples samples, double fundamental, double rate)
{
    constexpr auto highestHarmonic = 20;
    const auto frame = windowed (samples);
    auto harmonics = 0.0;

    for (auto n = 2; n <= highestHarmonic && n * fundamental < rate / 2.0; ++n)
        harmonics = std::hypot (harmonics, amplitudeAt (frame, n * fundamental, rate));

    return toDb (harmonics / amplitudeAt (frame, fundamental, rate));
}

double residualDb (Samples samples, double frequency, double rate)
{
    // Fits a sin + b cos by least squares. With no window, a click counts wherever it falls.
    auto ss = 0.0, cc = 0.0, sc = 0.0, xs = 0.0, xc = 0.0, xx = 0.0;

    for (size_t i = 0; i < samples.size(); ++i)
    {
        const auto angle = twoPi * frequency * static_cast<double> (i) / rate;
        const double x = samples[i], s = std::sin (angle), c = std::cos (angle);
        ss += s * s;
        cc += c * c;
        sc += s * c;
        xs += x * s;
        xc += x * c;
        xx += x * x;
    }

    const auto fittedEnergy = (xs * xs * cc - 2.0 * xs * xc * sc + xc * xc * ss) / (ss * cc - sc * sc);
    return toDb (std::sqrt (std::abs (xx - fittedEnergy) / fittedEnergy));
}

double nonHarmonicDb (Samples samples, double fundamental, double below, double rate)
{
    const auto levels = spectrumDb (samples);
    const auto binWidth = rate / 2.0 / static_cast<double> (levels.size() - 1);
    auto fundamentalPower = 0.0, otherPower = 0.0;

    for (size_t k = 0; k < levels.size(); ++k)
    {
        const auto frequency = static_cast<double> (k) * binWidth;
        const auto harmonic = std::lround (frequency / fundamental);
        const auto isHarmonic = std::abs (std::remainder (frequency, fundamental)) <= mainLobeBins * binWidth;
        const auto power = std::pow (10.0, levels[k] / 10.0);

        if (isHarmonic && harmonic == 1)
            fundamentalPower += power;
        else if (! isHarmonic && frequency < below)
            otherPower += power;
    }

    return toDb (std::sqrt (otherPower / fundamentalPower));
}

double offHarmonicDb (Samples samples, double fundamental, double rate)
{
    const auto levels = spectrumDb (samples);
    const auto binWidth = rate / 2.0 / static_cast<double> (levels.size() - 1);
    auto harmonicPower = 0.0, otherPower = 0.0;

    for (size_t k = 0; k < levels.size(); ++k)
    {
        const auto frequency = static_cast<double> (k) * binWidth;
        const auto isHarmonic = std::abs (std::remainder (frequency, fundamental)) <= mainLobeBins * binWidth;
        const auto power = std::pow (10.0, levels[k] / 10.0);

        // The lobe around 0 Hz holds any offset, which is neither.
        if (isHarmonic && frequency > fundamental / 2.0)
            harmonicPower += power;
        else if (! isHarmonic)
            otherPower += power;
    }

    return toDb (std::sqrt (otherPower / harmonicPower));
}

namespace
{

/** The energy that lies further than distance hertz from every frequency that isNear names, against all of it. */
template <typename IsNear>
double offFrequenciesDb (Samples samples, IsNear&& isNear, double rate)
{
    constexpr size_t frameLength = 8192, hop = frameLength / 8;
    auto offPower = 0.0, allPower = 0.0;

    for (size_t start = 0; start + frameLength <= samples.size(); start += hop)
    {
        auto bins = windowed (samples.subspan (start, frameLength));
        transform (bins);

        for (size_t k = 1; k < frameLength / 2; ++k)
        {
            const auto power = std::norm (bins[k]);
            allPower += power;

            if (! isNear (static_cast<double> (k) * rate / frameLength))
                offPower += power;
        }
    }

    return toDb (std::sqrt (offPower / allPower));
}

} // namespace

double offToneDb (Samples samples, double frequency, double distance, double rate)
{
    return offFrequenciesDb (
        samples, [=] (double f) { return std::abs (f - frequency) <= distance; }, rate);
}

double offHarmonicsDb (Samples samples, double fundamental, double distance, double rate)
{
    return offFrequenciesDb (
        samples, [=] (double f) { return std::abs (std::remainder (f, fundamental)) <= distance; }, rate);
}

std::vector<int> randomBlockLengths (int total, int longest, unsigned seed)
{
    std::mt19937 random (seed);
    std::vector<int> lengths;

    for (auto left = total; left > 0; left -= lengths.back())
    {
        // Even on a logarithmic scale, with the two extremes given a share of their own.
        const auto exponent = 1.2 * static_cast<double> (random()) / std::mt19937::max() - 0.1;
        const auto length = static_cast<int> (std::pow (longest + 1.0, exponent));
        lengths.push_back (std::clamp (length, 1, std::min (longest, left)));
    }

    return lengths;
}

} // namespace test
