#pragma once

#include "models/timefx/DelayLine.h"

#include <algorithm>
#include <array>
#include <span>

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

    /** The same for a block, in place, stage by stage: a stage whose echo is no shorter than the block reads only
        what came before it, so its samples are worked out side by side. */
    void process (std::span<float> block) noexcept
    {
        constexpr size_t longestRun = 64;

        for (size_t start = 0; start < block.size(); start += longestRun)
        {
            const auto run = block.subspan (start, std::min (longestRun, block.size() - start));

            for (auto& [line, length] : stages)
            {
                if (length < run.size())
                {
                    for (auto& x : run)
                    {
                        const auto delayed = line.read (length);
                        const auto inner = x + gain * delayed;
                        line.write (inner);
                        x = delayed - gain * inner;
                    }

                    continue;
                }

                std::array<float, longestRun> delayed, inner;
                line.readEach (length, run.size(), [&delayed] (size_t t, float x) { delayed[t] = x; });

                for (size_t t = 0; t < run.size(); ++t)
                {
                    inner[t] = run[t] + gain * delayed[t];
                    run[t] = delayed[t] - gain * inner[t];
                }

                line.writeEach (run.size(), [&inner] (size_t t) { return inner[t]; });
            }
        }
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
