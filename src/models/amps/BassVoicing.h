#pragma once

#include "models/BiquadCoeffs.h"

#include <vector>

namespace vyr
{

/** The part of a tone stack that shapes its bass band. Ohms and farads. */
struct BassNetwork
{
    double bassCapacitance, midCapacitance, slopeResistance, bassPotResistance;

    /** A band-pass for the knob at 0..1, with some more resistance in series with its potentiometer. */
    BiquadCoeffs design (double bass, double seriesResistance, double sampleRate) const noexcept;
};

/** Each is named after one head that uses it. */
enum class BassSet
{
    cstClean,
    fdDeluxe,
    fdTwin,
    fdBassman,
    vxAC15,
    vxAc30,
    msJTM45,
    msJCM800,
    msJCM900,
    msJCM2000,
    mbRectifier,
    slo100
};

/** The bass band of a head as a table over its knob, for 44.1 kHz. Any thread, once it is built. */
class BassVoicing
{
public:
    /** The band-pass b0 (1 - z^-2) / (1 - a1 z^-1 - a2 z^-2) at one position of the knob, 0..100. */
    struct Point
    {
        double knob, b0, a1, a2;
    };

    explicit BassVoicing (BassSet);

    /** For the knob at 0..1, on a straight line between the neighbouring points. */
    BiquadCoeffs getCoefficients (double bass) const noexcept;

private:
    std::vector<Point> points;
};

} // namespace vyr
