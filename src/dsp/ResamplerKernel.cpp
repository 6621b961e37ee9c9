#include "dsp/ResamplerKernel.h"

#include <cmath>
#include <mutex>
#include <numbers>

namespace cmn
{
namespace
{
constexpr auto pi = std::numbers::pi;

double sinc (double x)
{
    return std::abs (x) < 1.0e-6 ? 1.0 : std::sin (pi * x) / (pi * x);
}

/** 1 in the middle, falling to 0 at -1 and 1. */
double window (double x)
{
    return std::abs (x) >= 1.0 ? 0.0 : 0.384 + 0.5 * std::cos (pi * x) + 0.116 * std::cos (2.0 * pi * x);
}

bool canStandIn (const ResamplerKernel::Design& existing, const ResamplerKernel::Design& wanted)
{
    constexpr auto cutoffTolerance = 0.001;

    return existing.taps == wanted.taps && existing.phases == wanted.phases
           && std::abs (wanted.cutoff - existing.cutoff) <= cutoffTolerance * existing.cutoff;
}
} // namespace

std::shared_ptr<const ResamplerKernel> ResamplerKernel::getShared (const Design& wanted)
{
    static std::mutex cacheLock;
    static std::vector<std::weak_ptr<const ResamplerKernel>> cache;

    const std::scoped_lock lock (cacheLock);
    std::erase_if (cache, [] (const auto& entry) { return entry.expired(); });

    for (const auto& entry : cache)
        if (auto kernel = entry.lock(); kernel != nullptr && canStandIn (kernel->design, wanted))
            return kernel;

    auto kernel = std::make_shared<const ResamplerKernel> (wanted);
    cache.push_back (kernel);
    return kernel;
}

ResamplerKernel::ResamplerKernel (const Design& wanted)
    : design (wanted),
      rowLength ((2 * design.taps + lanes - 1) / lanes * lanes)
{
    coefficients.reserve (static_cast<size_t> (rowLength * design.phases));

    for (auto phase = 0; phase < design.phases; ++phase)
    {
        coefficients.insert (coefficients.end(), static_cast<size_t> (rowLength - 2 * design.taps), 0.0f);
        const auto instant = design.taps - 1 + static_cast<double> (phase) / design.phases;

        for (auto frame = 0; frame < 2 * design.taps; ++frame)
        {
            const auto distance = frame - instant;
            const auto weight = design.cutoff * sinc (distance * design.cutoff) * window (distance / design.taps);
            coefficients.push_back (static_cast<float> (weight));
        }
    }
}

} // namespace cmn
