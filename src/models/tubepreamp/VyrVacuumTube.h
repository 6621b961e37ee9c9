#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

namespace vyr
{

/** A triode's plate voltage as a function of its grid voltage, from a table. Any thread, once it is loaded. */
class VyrVacuumTube
{
public:
    /** The tables differ in the grid resistor, and so in how they clip. The type of tube lies in the circuit. */
    enum class Variant
    {
        grid68k,
        grid250k
    };

    // Null without a sound table. Never on the audio thread.
    static std::shared_ptr<const VyrVacuumTube> load (Variant);
    static std::shared_ptr<const VyrVacuumTube> fromTable (const juce::MemoryBlock&);

    /** Follows the line from the nearest point to the next. Beyond the table, its ends hold. */
    double lookup (double gridVoltage) const noexcept
    {
        const auto position = std::min (lastPoint, std::max (-1.0, (gridVoltage - lowestGrid) * pointsPerVolt));
        const auto nearest = juce::roundToInt (position);

        if (nearest < 0)
            return plateVoltages.front();

        const auto* const point = &plateVoltages[static_cast<size_t> (nearest)];
        return point[0] + (position - nearest) * (point[1] - point[0]);
    }

private:
    double lowestGrid = 0.0, pointsPerVolt = 0.0, lastPoint = 0.0;

    /** With the last point twice, so that every point has a next. */
    std::vector<double> plateVoltages;
};

using SharedTube = std::shared_ptr<const VyrVacuumTube>;

} // namespace vyr
