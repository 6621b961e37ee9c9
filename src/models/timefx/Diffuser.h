#pragma once

#include "models/timefx/DelayLine.h"

#include <array>

namespace vyr
{

/** A row of all-pass echoes, which smears a click into a burst and leaves the spectrum as it is. */
class Diffuser
{
public:
    /** Allocates and clears. The longest stage has this many samples; the gain, below 1, sets how dense it is. */
    void reset (double longestDelay, double stageGain)
    {
        // No simple fraction, so that the stages' echoes never coincide.
        constexpr auto shortening = 0.617;

        gain = static_cast<float> (stageGain);

        for (auto delay = longestDelay; auto& stage : stages)
        {
            stage.length = static_cast<size_t> (delay) | 1;
            stage.line.reset (delay);
            delay *= shortening;
        }
    }

    float process (float x) noexcept
    {
        for (auto& [line, length] : stages)
        {
            const auto delayed = line.read (length);
            const auto inner = x + gain * delayed;
            line.write (inner);
            x = delayed - gain * inner;
        }

        return x;
    }

private:
    struct Stage
    {
        DelayLine line;
        size_t length = 1;
    };

    std::array<Stage, 5> stages;
    float gain = 0.0f;
};

} // namespace vyr
