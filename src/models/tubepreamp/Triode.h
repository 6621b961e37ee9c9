#pragma once

#include "models/tubepreamp/CircuitFilters.h"
#include "models/tubepreamp/VyrVacuumTube.h"

namespace vyr
{

/** One inverting gain stage: the tube, the feedback from its partly bypassed cathode, and the coupling capacitor after
    it. It starts at its rest point, so that it makes no thump. Audio thread, once it is built. */
class Triode
{
public:
    /** Volts. The cathode feedback moves the stage on from here if the tube's table disagrees. */
    struct OperatingPoint
    {
        double bias, plate;
    };

    struct Cathode
    {
        double feedback; // the cathode resistor over the plate resistor
        double corner;   // Hz
    };

    /** What brings a plate's swing down to that of a signal. */
    static constexpr double usualCoupling = 0.025;

    /** The tube must outlive the stage. */
    Triode (const VyrVacuumTube&, OperatingPoint, Cathode, double couplingGain, double sampleRate) noexcept;

    double process (double x) noexcept
    {
        swing =
            tube->lookup (gridFilter.process (x) + (cathodeFilter.process (feedback * swing) + restGrid)) - restPlate;
        return gain * coupling.process (swing);
    }

private:
    const VyrVacuumTube* tube;
    double feedback, gain, restGrid, restPlate;

    circuit::ThirdOrder gridFilter;
    circuit::FirstOrder cathodeFilter, coupling;
    double swing = 0.0;
};

/** A triode that feeds its own output back into the node that drives it, one sample late. */
struct FeedbackLoop
{
    double process (double x) noexcept { return node = x + amount * triode.process (node); }

    Triode triode;
    double amount;
    double node = 0.0;
};

} // namespace vyr
