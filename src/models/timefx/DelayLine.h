#pragma once

#include <algorithm>
#include <bit>
#include <vector>

namespace vyr
{

/** The past of one signal. Delays are in samples and count from the next write, so 1 is the last sample written. */
class DelayLine
{
public:
    /** Allocates and clears. */
    void reset (double longestDelay)
    {
        constexpr size_t roomToInterpolate = 4;
        samples.assign (std::bit_ceil (static_cast<size_t> (longestDelay) + roomToInterpolate), 0.0f);
        mask = samples.size() - 1;
    }

    void write (float x) noexcept { samples[next++ & mask] = x; }

    float read (size_t delay) const noexcept { return samples[(next - delay) & mask]; }

    /** For a delay of 2 or more. A cubic through four samples keeps the treble from fluttering as the delay moves. */
    float interpolate (double delay) const noexcept
    {
        const auto whole = static_cast<size_t> (static_cast<int> (delay));
        const auto t = static_cast<float> (delay - static_cast<int> (delay));
        const auto before = read (whole - 1), from = read (whole), to = read (whole + 1), after = read (whole + 2);

        const auto bend = 2.0f * before - 5.0f * from + 4.0f * to - after;
        const auto twist = 3.0f * (from - to) + after - before;
        return from + 0.5f * t * (to - before + t * (bend + t * twist));
    }

private:
    std::vector<float> samples;
    size_t mask = 0, next = 0;
};

} // namespace vyr
