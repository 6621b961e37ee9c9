#include "support/Signals.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <span>

namespace test
{
namespace
{
constexpr auto pi = std::numbers::pi;

template <typename SampleAt>
Signal generate (int length, SampleAt sampleAt)
{
    auto signal = silence (length);

    for (size_t i = 0; i < signal.size(); ++i)
        signal[i] = static_cast<float> (sampleAt (static_cast<double> (i)));

    return signal;
}

void addString (std::span<float> signal, double frequency, double rate)
{
    constexpr auto pickPosition = 0.17, pickupPosition = 0.11; // shares of the string's length
    constexpr auto baseDecay = 1.2, decayPerHertz = 0.004;     // nepers a second
    constexpr auto pickupCorner = 3500.0, highestPartial = 8000.0;

    for (auto n = 1; n * frequency < std::min (highestPartial, 0.45 * rate); ++n)
    {
        const auto partial = n * frequency;
        const auto weight = std::sin (n * pi * pickPosition) * std::sin (n * pi * pickupPosition) / n
                            / std::hypot (1.0, std::pow (partial / pickupCorner, 2.0));
        const auto step = std::exp (std::complex (-baseDecay - decayPerHertz * partial, 2.0 * pi * partial) / rate);
        std::complex<double> phasor { weight };

        for (auto& sample : signal)
        {
            sample += static_cast<float> (phasor.imag());
            phasor *= step;
        }
    }
}

Signal withPeak (Signal signal, float amplitude)
{
    auto peak = 0.0f;

    for (const auto sample : signal)
        peak = std::max (peak, std::abs (sample));

    if (peak > 0.0f)
        for (auto& sample : signal)
            sample *= amplitude / peak;

    return signal;
}
} // namespace

Signal silence (int length)
{
    return Signal (static_cast<size_t> (length));
}

Signal impulse (int length, int position)
{
    auto signal = silence (length);
    signal.at (static_cast<size_t> (position)) = 1.0f;
    return signal;
}

Signal sine (double frequency, float amplitude, int length, double rate)
{
    return generate (length, [=] (double i) { return amplitude * std::sin (2.0 * pi * frequency * i / rate); });
}

Signal noise (float amplitude, int length, unsigned seed)
{
    // The standard fixes the generator's output but not a distribution's, so it is scaled here.
    std::mt19937 random (seed);
    return generate (length, [&] (double)
                     { return amplitude * (2.0 * static_cast<double> (random()) / std::mt19937::max() - 1.0); });
}

Signal sweep (double fromFrequency, double toFrequency, float amplitude, int length, double rate)
{
    const auto growth = std::log (toFrequency / fromFrequency) / length;
    const auto scale = 2.0 * pi * fromFrequency / rate / growth;
    return generate (length, [=] (double i) { return amplitude * std::sin (scale * std::expm1 (growth * i)); });
}

Signal pluck (double frequency, float amplitude, int length, double rate)
{
    auto signal = silence (length);
    addString (signal, frequency, rate);
    return withPeak (std::move (signal), amplitude);
}

Signal strum (float amplitude, int length, double rate)
{
    constexpr auto secondsBetweenStrings = 0.012;
    auto signal = silence (length);
    size_t start = 0;

    for (const auto frequency : { 82.407, 123.471, 164.814, 207.652, 246.942, 329.628 })
    {
        addString (std::span (signal).subspan (std::min (start, signal.size())), frequency, rate);
        start += static_cast<size_t> (secondsBetweenStrings * rate);
    }

    return withPeak (std::move (signal), amplitude);
}

} // namespace test
