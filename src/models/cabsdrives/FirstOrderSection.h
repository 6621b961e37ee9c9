#pragma once

#include "models/BiquadCoeffs.h"

namespace vyr
{

/** Runs one of VyrEffectDsp's first-order designs on one signal. The coefficients may change while it plays. */
struct FirstOrderSection
{
    double process (double x) noexcept
    {
        lastOutput = coeffs.b0 * x + coeffs.b1 * lastInput + coeffs.a1 * lastOutput;
        lastInput = x;
        return lastOutput;
    }

    BiquadCoeffs coeffs;
    double lastInput = 0.0, lastOutput = 0.0;
};

} // namespace vyr
