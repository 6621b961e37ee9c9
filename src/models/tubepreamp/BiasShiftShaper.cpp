#include "models/tubepreamp/BiasShiftShaper.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vyr
{
namespace
{

constexpr double windowsPerSecond = 9.0;
constexpr double envelopePole = 0.9999, averagePole = 0.999;
constexpr double lowestKnee = -1.0, highestKnee = -0.01;
constexpr double tolerance = 1.02; // how far above its average the level may be before the knee moves
constexpr double sharpness = 40.1;

/** z / (1 - e^-z): nothing far below 0, z far above it, and a smooth bend between. */
double softRamp (double z) noexcept
{
    constexpr double straightBeyond = 37.0; // where e^-z is lost in rounding

    if (std::abs (z) > straightBeyond)
        return std::max (z, 0.0);

    return z == 0.0 ? 1.0 : -z / std::expm1 (-z);
}

} // namespace

BiasShiftShaper::BiasShiftShaper (double sampleRate)
    : window (static_cast<size_t> (std::max (1.0, sampleRate / windowsPerSecond))),
      sumToAverage ((1.0 - averagePole) * windowsPerSecond / sampleRate)
{
}

double BiasShiftShaper::shape (double x, double knee) noexcept
{
    return (softRamp (sharpness * (x - knee)) - softRamp (sharpness * -knee)) * (1.0 / sharpness);
}

inline double BiasShiftShaper::followKnee (double magnitude) noexcept
{
    envelope = envelopePole * envelope + (1.0 - envelopePole) * magnitude;
    const auto level = std::max (magnitude, envelope);

    windowSum += level - std::exchange (window[position], level);
    position = position + 1 < window.size() ? position + 1 : 0;
    average = averagePole * average + sumToAverage * windowSum;

    return std::clamp (lowestKnee + level - tolerance * average, lowestKnee, highestKnee);
}

double BiasShiftShaper::process (double x) noexcept
{
    return shape (x, followKnee (std::abs (x)));
}

} // namespace vyr
