#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace vyr
{

// Each clipper gives the mean of its curve between the last input and this one, not its value at this one. That is
// a filter applied before the edges are sampled, and removes most of the aliasing that oversampling leaves.

/** The curve x / sqrt (1 + x^2): a gain of 1 for small signals, bending gently towards -1 and 1. */
class SoftClipper
{
public:
    /** A bias moves the working point along the curve, which adds even harmonics. Silence still gives silence. */
    explicit SoftClipper (double workingPoint = 0.0) noexcept
        : bias (workingPoint),
          lastInput (bias),
          lastIntegral (std::sqrt (1.0 + bias * bias)),
          rest (bias / lastIntegral)
    {
    }

    double process (double signal) noexcept
    {
        // The integral's difference quotient, in a form that holds for equal inputs too.
        const auto x = signal + bias;
        const auto integral = std::sqrt (1.0 + x * x);
        const auto mean = (x + lastInput) / (integral + lastIntegral);
        lastInput = x;
        lastIntegral = integral;
        return mean - rest;
    }

    /** The same as process() on each sample of a block of at most maxLength, in place. The curve's integrals are
        worked out side by side, and the means from them, so that a square root and a division need not wait for
        the sample before. */
    template <size_t maxLength>
    [[gnu::always_inline]] void process (std::span<double> block) noexcept
    {
        const auto length = std::min (block.size(), maxLength);
        std::array<double, maxLength + 1> inputs, integrals;
        inputs[0] = lastInput;
        integrals[0] = lastIntegral;

        for (size_t i = 0; i < length; ++i)
        {
            const auto x = block[i] + bias;
            inputs[i + 1] = x;
            integrals[i + 1] = std::sqrt (1.0 + x * x);
        }

        for (size_t i = 0; i < length; ++i)
            block[i] = (inputs[i + 1] + inputs[i]) / (integrals[i + 1] + integrals[i]) - rest;

        lastInput = inputs[length];
        lastIntegral = integrals[length];
    }

private:
    double bias, lastInput, lastIntegral, rest;
};

/** Straight between -1 and 1, flat beyond. */
class HardClipper
{
public:
    double process (double x) noexcept
    {
        constexpr auto smallestStep = 1.0e-6;

        const auto clipped = std::min (std::max (x, -1.0), 1.0);
        const auto integral = clipped * (x - 0.5 * clipped);
        const auto step = x - lastInput;
        const auto mean = std::abs (step) > smallestStep ? (integral - lastIntegral) / step : clipped;
        lastInput = x;
        lastIntegral = integral;
        return mean;
    }

private:
    double lastInput = 0.0, lastIntegral = 0.0;
};

} // namespace vyr
