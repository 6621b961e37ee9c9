#include "dsp/PitchCalculator.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <utility>

namespace cmn
{
namespace
{
constexpr auto longestLag = PitchCalculator::frameSize / 2;

/** Padding to twice the length keeps the end of the frame from wrapping round onto its start. */
constexpr auto fftSize = 2 * PitchCalculator::frameSize;

constexpr auto levelGain = 100.0;
constexpr auto lowestLevel = -120.0;

constexpr double square (double x) noexcept
{
    return x * x;
}
} // namespace

PitchCalculator::PitchCalculator (float rate)
    : sampleRate (rate),
      window (frameSize),
      padded (fftSize),
      real (fftSize / 2 + 1),
      imaginary (fftSize / 2 + 1),
      correlation (fftSize),
      nsdf (longestLag + 1)
{
    fft.init (fftSize);
    keyMaxima.reserve (longestLag);

    for (size_t i = 0; i < frameSize; ++i)
        window[i] =
            static_cast<float> (square (std::sin (std::numbers::pi * static_cast<double> (i) / (frameSize - 1))));
}

PitchCalculator::Pitch PitchCalculator::getPitch (Frame frame) noexcept
{
    computeNsdf (frame);
    findKeyMaxima();

    return { keyMaxima.empty() ? 0.0f : sampleRate / interpolatePeak (choosePeriod()), measureLevel (frame) };
}

float PitchCalculator::measureLevel (Frame frame) const noexcept
{
    auto energy = 0.0;

    for (size_t i = 0; i < frameSize; ++i)
        energy += square (levelGain * frame[i] * window[i]);

    return static_cast<float> (energy > 0.0 ? std::clamp (20.0 * std::log10 (energy / frameSize), lowestLevel, 0.0)
                                            : lowestLevel);
}

void PitchCalculator::autocorrelate() noexcept
{
    fft.forward (padded.data(), real.data(), imaginary.data());

    for (size_t k = 0; k < real.size(); ++k)
    {
        real[k] = real[k] * real[k] + imaginary[k] * imaginary[k];
        imaginary[k] = 0.0f;
    }

    fft.inverse (real.data(), imaginary.data(), correlation.data(), true);
}

void PitchCalculator::computeNsdf (Frame frame) noexcept
{
    // An offset would hold the function above zero, and its peaks are told apart by its zero crossings.
    const auto offset = static_cast<float> (std::accumulate (frame.begin(), frame.end(), 0.0) / frameSize);
    std::ranges::transform (frame, padded.begin(), [offset] (float sample) { return sample - offset; });
    autocorrelate();

    // The energy of the two stretches that a lag lays over each other.
    auto energy = 2.0 * correlation[0];

    for (size_t lag = 0; lag <= longestLag; ++lag)
    {
        nsdf[lag] = energy > 0.0 ? static_cast<float> (2.0 * correlation[lag] / energy) : 0.0f;
        energy -= square (padded[lag]) + square (padded[frameSize - 1 - lag]);
    }
}

/** The highest peak of each stretch above zero, except the stretch from lag 0, which every signal has. */
void PitchCalculator::findKeyMaxima() noexcept
{
    keyMaxima.clear();
    size_t lag = 1;

    while (lag < longestLag && nsdf[lag] > 0.0f)
        ++lag;

    for (auto stretchHasPeak = false; lag < longestLag; ++lag)
    {
        if (nsdf[lag] <= 0.0f)
        {
            stretchHasPeak = false;
        }
        else if (nsdf[lag] > nsdf[lag - 1] && nsdf[lag] >= nsdf[lag + 1])
        {
            if (! std::exchange (stretchHasPeak, true))
                keyMaxima.push_back (lag);
            else if (nsdf[lag] > nsdf[keyMaxima.back()])
                keyMaxima.back() = lag;
        }
    }
}

size_t PitchCalculator::choosePeriod() const noexcept
{
    const auto height = [this] (size_t lag) { return nsdf[lag]; };
    const auto highest = height (std::ranges::max (keyMaxima, {}, height));

    // The less periodic the frame, the closer a shorter period must come to the best one.
    const auto threshold = highest * std::min (0.9f + 0.1f * (1.0f - highest), 1.0f);
    return *std::ranges::find_if (keyMaxima, [&] (size_t lag) { return height (lag) >= threshold; });
}

float PitchCalculator::interpolatePeak (size_t lag) const noexcept
{
    const auto before = nsdf[lag - 1], after = nsdf[lag + 1];
    const auto curvature = before + after - 2.0f * nsdf[lag];

    return static_cast<float> (lag) + (curvature < 0.0f ? (before - after) / (2.0f * curvature) : 0.0f);
}

} // namespace cmn
