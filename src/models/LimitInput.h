#pragma once

#include <algorithm>
#include <cmath>

namespace vyr
{

/** A sample as a model may take it: no NaN, which would stay in its filters for ever, and nothing that could overflow.
 */
inline float limitInput (float sample) noexcept
{
    constexpr float limit = 1000.0f;
    return std::isnan (sample) ? 0.0f : std::clamp (sample, -limit, limit);
}

} // namespace vyr
