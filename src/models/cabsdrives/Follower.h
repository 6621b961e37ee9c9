#pragma once

#include <cmath>

namespace vyr
{

/** Follows a level or a gain, at one speed upwards and another downwards. */
class Follower
{
public:
    /** The times are time constants in seconds; with 0 it follows at once. */
    void reset (double riseSeconds, double fallSeconds, double sampleRate) noexcept
    {
        const auto shareFor = [=] (double seconds)
        { return seconds > 0.0 ? -std::expm1 (-1.0 / (seconds * sampleRate)) : 1.0; };

        riseShare = shareFor (riseSeconds);
        fallShare = shareFor (fallSeconds);
        value = 0.0;
    }

    double process (double target) noexcept
    {
        return value += (target > value ? riseShare : fallShare) * (target - value);
    }

private:
    double riseShare = 1.0, fallShare = 1.0, value = 0.0;
};

} // namespace vyr
