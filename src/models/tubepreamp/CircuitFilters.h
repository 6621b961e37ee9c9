#pragma once

#include "models/FilterSections.h"

#include <cmath>

/** The filters of which the tube circuits are made: bilinear designs, at rest, for a corner and a rate in hertz. */
namespace vyr::circuit
{

using FirstOrder = FilterSection<1>;
using SecondOrder = FilterSection<2>;

/** Where a triode's own capacitance begins to shunt the stage before it. */
inline constexpr double millerCorner = 6531.0;

/** Of the coupling capacitors. */
inline constexpr double couplingCorner = 31.0;

FirstOrder lowPass (double corner, double rate) noexcept;
FirstOrder highPass (double corner, double rate) noexcept;

// The damping is 1 / Q.
SecondOrder lowPass (double corner, double damping, double rate) noexcept;
SecondOrder highPass (double corner, double damping, double rate) noexcept;
SecondOrder allPass (double corner, double damping, double rate) noexcept;

/** A first-order section, then a second-order one. */
struct ThirdOrder
{
    double process (double x) noexcept { return second.process (first.process (x)); }

    FirstOrder first;
    SecondOrder second;
};

/** A fourth-order lattice that only turns the phase. */
class LatticeAllPass
{
public:
    double process (double x) noexcept
    {
        auto output = 0.0;

        for (auto i = memories.size(); i-- > 0;)
        {
            x -= reflections[i] * memories[i];
            (i + 1 < memories.size() ? memories[i + 1] : output) = memories[i] + reflections[i] * x;
        }

        memories[0] = x;
        return output;
    }

private:
    static constexpr std::array reflections { -0.2, 0.3, 0.4, 0.5 };
    std::array<double, reflections.size()> memories {};
};

} // namespace vyr::circuit
