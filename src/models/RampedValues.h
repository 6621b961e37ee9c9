#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

namespace vyr
{

/** Values, such as a bank of filters' coefficients, that each move in a straight line to a new target, for a model
    that ramps to its tunings. Side by side, so that a step of them all takes a few vector instructions. Between
    two stable designs of a second-order section, every point on the line is stable too. In double precision for
    values that a model keeps in it, so that they stay exactly what they were while no knob moves. Audio thread. */
template <size_t size, typename Value = float>
class RampedValues
{
public:
    using Values = std::array<Value, size>;

    /** Reaches the targets after the given number of steps from where the values are now; at once for 0. */
    void rampTo (const Values& targets, size_t length) noexcept
    {
        target = targets;

        // A bank that a knob's move leaves alone, as one filter's coefficients while a knob of another moves, then
        // costs nothing until it moves.
        remaining = targets == values ? 0 : length;

        if (remaining == 0)
        {
            values = targets;
            return;
        }

        const auto share = Value (1) / static_cast<Value> (length);

        for (size_t i = 0; i < size; ++i)
            steps[i] = (target[i] - values[i]) * share;
    }

    /** Once a sample, before the values are read. The last step lands on the targets exactly. */
    void step() noexcept
    {
        if (remaining == 0)
            return;

        if (--remaining == 0)
            values = target;
        else
            for (size_t i = 0; i < size; ++i)
                values[i] += steps[i];
    }

    /** As count calls of step(), taking down each value after each of them: value i after step t goes to
        taken[i][t]. One value's run at a time, for a block that uses each value over all its samples. */
    template <size_t length>
    void stepEach (size_t count, std::array<std::array<Value, length>, size>& taken) noexcept
    {
        const auto numSteps = std::min (count, remaining);
        const auto lands = numSteps > 0 && numSteps == remaining;
        const auto numMoves = lands ? numSteps - 1 : numSteps;

        for (size_t i = 0; i < size; ++i)
        {
            auto& run = taken[i];
            auto value = values[i];

            // A chain of sums, each on the last: unrolled, it costs little more than the sums themselves.
#pragma GCC unroll 8
            for (size_t t = 0; t < numMoves; ++t)
                run[t] = value += steps[i];

            values[i] = lands ? target[i] : value;
            std::fill (run.begin() + static_cast<std::ptrdiff_t> (numMoves),
                       run.begin() + static_cast<std::ptrdiff_t> (count), values[i]);
        }

        remaining -= numSteps;
    }

    Value operator[] (size_t index) const noexcept
    {
        return values[index];
    }

    bool isRamping() const noexcept
    {
        return remaining > 0;
    }

private:
    Values values {}, target {}, steps {};
    size_t remaining = 0;
};

} // namespace vyr
