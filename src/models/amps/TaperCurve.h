#pragma once

namespace vyr
{

/** The law of a knob: a curve from one value at position 0 to another at position 1. */
struct TaperCurve
{
    double start = 0.0;
    double end = 1.0;

    /** 0 is a straight line. Up to 0.5 the curve lags behind it more and more; from there to 1 it also rests at its
        start for longer and falls short of its end. A negative value makes it lead in the same way. */
    double curvature = 0.0;

    double evaluate (double position) const noexcept;
};

} // namespace vyr
