#include "models/amps/TaperCurve.h"

#include <algorithm>
#include <cmath>

namespace vyr
{
namespace
{

/** How far along a curve with a positive curvature is, both axes 0..1. It is a quadratic Bezier curve whose control
    point moves from the centre to the lower right corner; after that, its two ends follow into the corner. */
double lag (double x, double curvature)
{
    const auto bend = std::min (2.0 * curvature, 1.0);
    const auto inset = std::max (2.0 * curvature - 1.0, 0.0);

    if (x <= inset)
        return 0.0;

    if (x >= 1.0)
        return 1.0;

    // Solves (1 + bend) t - bend t^2 = along, in the form that also holds for a straight line.
    const auto along = (x - inset) / (1.0 - inset);
    const auto t = 2.0 * along / (1.0 + bend + std::sqrt ((1.0 + bend) * (1.0 + bend) - 4.0 * bend * along));
    return (1.0 - inset) * t * (1.0 - bend + bend * t);
}

} // namespace

double TaperCurve::evaluate (double position) const noexcept
{
    if (position <= 0.0)
        return start;

    return std::lerp (start, end,
                      curvature >= 0.0 ? lag (position, curvature) : 1.0 - lag (1.0 - position, -curvature));
}

} // namespace vyr
