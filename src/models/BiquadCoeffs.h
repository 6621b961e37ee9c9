#pragma once

namespace vyr
{

/** y[n] = b0 x[n] + b1 x[n-1] + b2 x[n-2] + a1 y[n-1] + a2 y[n-2]. Note that the feedback terms are added.
    The default passes the signal unchanged. */
struct BiquadCoeffs
{
    float b0 = 1.0f;
    float b1 = 0.0f;
    float b2 = 0.0f;
    float a1 = 0.0f;
    float a2 = 0.0f;

    bool operator== (const BiquadCoeffs&) const = default;
};

} // namespace vyr
