#include "models/tubepreamp/Triode.h"

namespace vyr
{
namespace
{

/** A Butterworth low-pass just under half the rate, whatever that is. */
circuit::ThirdOrder makeGridFilter() noexcept
{
    constexpr double b1 = 0.9302847925323914, b2 = 0.9254498422517706;

    return { circuit::FirstOrder::from (b1, b1, 0.0, -0.8605695850647829, 0.0),
             circuit::SecondOrder::from (b2, 2.0 * b2, b2, -1.8405051250752198, -0.8612942439318627) };
}

/** The grid voltage that the cathode feedback keeps up without a signal, by bisection: the table only falls. */
double findRestGrid (const VyrVacuumTube& tube, Triode::OperatingPoint point, double feedback) noexcept
{
    constexpr int numHalvings = 60;
    auto low = -16.0, high = 16.0;

    for (int i = 0; i < numHalvings; ++i)
    {
        const auto grid = (low + high) / 2.0;
        (feedback * (tube.lookup (grid) - point.plate) - point.bias > grid ? low : high) = grid;
    }

    return low;
}

} // namespace

Triode::Triode (const VyrVacuumTube& table, OperatingPoint point, Cathode cathode, double couplingGain,
                double sampleRate) noexcept
    : tube (&table),
      feedback (cathode.feedback),
      gain (couplingGain),
      restGrid (findRestGrid (table, point, feedback)),
      restPlate (table.lookup (restGrid)),
      gridFilter (makeGridFilter()),
      cathodeFilter (circuit::lowPass (cathode.corner, sampleRate)),
      coupling (circuit::highPass (circuit::couplingCorner, sampleRate))
{
}

} // namespace vyr
