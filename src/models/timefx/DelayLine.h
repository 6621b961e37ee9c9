#pragma once

#include <algorithm>
#include <array>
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
    float interpolate (double delay) const noexcept { return interpolate<1> ({ this }, { delay })[0]; }

    /** The same at several delays at once, each in a line of its own or in the same line. */
    template <size_t count>
    static std::array<float, count> interpolate (const std::array<const DelayLine*, count>& lines,
                                                 const std::array<double, count>& delays) noexcept
    {
        std::array<float, count> result;

        for (size_t k = 0; k < count; ++k)
        {
            const auto& line = *lines[k];
            const auto whole = static_cast<int> (delays[k]);
            const auto t = static_cast<float> (delays[k] - whole);

            // The four lie side by side, the oldest first, unless they straddle the end of the buffer.
            const auto oldest = (line.next - static_cast<size_t> (whole) - 2) & line.mask;
            const auto* const four = line.samples.data() + oldest;
            const auto isInOnePiece = oldest + 3 < line.samples.size();
            const auto after = four[0];
            const auto to = isInOnePiece ? four[1] : line.samples[(oldest + 1) & line.mask];
            const auto from = isInOnePiece ? four[2] : line.samples[(oldest + 2) & line.mask];
            const auto before = isInOnePiece ? four[3] : line.samples[(oldest + 3) & line.mask];

            const auto bend = 2.0f * before - 5.0f * from + 4.0f * to - after;
            const auto twist = 3.0f * (from - to) + after - before;
            result[k] = from + 0.5f * t * (to - before + t * (bend + t * twist));
        }

        return result;
    }

private:
    std::vector<float> samples;
    size_t mask = 0, next = 0;
};

} // namespace vyr
