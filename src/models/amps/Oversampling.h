#pragma once

#include "models/amps/SamplePair.h"

#include <array>
#include <cstddef>

namespace vyr
{

inline constexpr size_t oversamplingFactor = 4;

/** The four values that stand for one sample, oldest first. */
using Oversampled = std::array<double, oversamplingFactor>;

/** A low-pass at the raised rate, four samples long. */
using OversamplingTaps = std::array<double, 4 * oversamplingFactor>;

/** Raises the rate fourfold with the polyphase form of a low-pass. Its gain is a quarter of the sum of the taps. */
class Interpolator
{
public:
    explicit Interpolator (const OversamplingTaps& lowPass) noexcept : taps (lowPass) {}

    Oversampled process (double x) noexcept
    {
        Oversampled phases;

        for (size_t i = 0; i < phases.size(); ++i)
            phases[i] = taps[i] * x + (taps[i + 4] * x1 + taps[i + 8] * x2 + taps[i + 12] * x3);

        x3 = x2;
        x2 = x1;
        x1 = x;
        return phases;
    }

private:
    OversamplingTaps taps;
    double x1 = 0.0, x2 = 0.0, x3 = 0.0;
};

/** Filters and keeps one value in four. Its gain is the sum of the taps. */
class Decimator
{
public:
    explicit Decimator (const OversamplingTaps& lowPass) noexcept
    {
        for (size_t tap = 0; tap < lowPass.size(); ++tap)
        {
            const auto ahead = tap / oversamplingFactor;
            weights[oversamplingFactor - 1 - tap % oversamplingFactor][ahead / 2][ahead % 2] = lowPass[tap];
        }
    }

    double process (const Oversampled& phases) noexcept
    {
        auto [near, far] = sums;

        for (size_t phase = 0; phase < phases.size(); ++phase)
        {
            const Pair value { phases[phase], phases[phase] };
            near += weights[phase][0] * value;
            far += weights[phase][1] * value;
        }

        sums = { Pair { near[1], far[0] }, Pair { far[1], 0.0 } };
        return near[0];
    }

private:
    using Pair = SamplePair<double>::Type;

    /** One value for this output sample and for each of the next three, two to a pair. */
    using Outputs = std::array<Pair, 2>;

    std::array<Outputs, oversamplingFactor> weights {};
    Outputs sums {};
};

} // namespace vyr
