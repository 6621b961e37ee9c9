#pragma once

#include <algorithm>
#include <span>

namespace vyr
{

/** Cuts a model's pieces into runs for a ramp that steps once in a fixed number of samples, as a filter's tuning does
    on its way from one design to the next: each run plays with what the last step set. Audio thread. */
class RampSteps
{
public:
    explicit constexpr RampSteps (size_t samplesPerStepToUse) noexcept : samplesPerStep (samplesPerStepToUse) {}

    /** At a tuning. Whole steps over the ramp's samples, the first of them with the next sample, so that the last
        lands at or before the next tuning. */
    size_t restart (size_t rampLength) noexcept
    {
        samplesUntilStep = 0;
        return (rampLength + samplesPerStep - 1) / samplesPerStep;
    }

    /** Calls step() before each run while isRamping() says so, and play() with each run of both channels; the right
        one may be empty. */
    template <typename IsRamping, typename Step, typename Play>
    void play (std::span<float> left, std::span<float> right, IsRamping isRamping, Step step, Play play) noexcept
    {
        while (isRamping() && ! left.empty())
        {
            if (samplesUntilStep == 0)
            {
                step();
                samplesUntilStep = samplesPerStep;
            }

            const auto count = std::min (left.size(), samplesUntilStep);
            play (left.first (count), right.first (std::min (count, right.size())));
            left = left.subspan (count);
            right = right.subspan (std::min (count, right.size()));
            samplesUntilStep -= count;
        }

        if (! left.empty())
            play (left, right);
    }

private:
    size_t samplesPerStep, samplesUntilStep = 0;
};

} // namespace vyr
