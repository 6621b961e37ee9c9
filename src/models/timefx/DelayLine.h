#pragma once

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

namespace vyr
{

/** The delays, their whole parts, places and fractions, for reading lines at several delays at once. */
template <size_t count>
struct DelayLanes
{
    typedef double Delays __attribute__ ((vector_size (count * sizeof (double))));
    typedef int Wholes __attribute__ ((vector_size (count * sizeof (int))));
    typedef unsigned Indices __attribute__ ((vector_size (count * sizeof (unsigned))));
    typedef float Fractions __attribute__ ((vector_size (count * sizeof (float))));
};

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

    /** As write (sampleAt (t)) for t from 0 to count - 1, for up to a whole line's samples at once. */
    void writeEach (size_t count, auto&& sampleAt) noexcept
    {
        const auto start = next & mask;
        next += count;
        eachAround (start, count, [&] (size_t index, size_t t) { samples[index] = sampleAt (t); });
    }

    /** Calls take (t, read (delay - t)) for t from 0 to count - 1; the delay is at least count. */
    void readEach (size_t delay, size_t count, auto&& take) const noexcept
    {
        eachAround ((next - delay) & mask, count, [&] (size_t index, size_t t) { take (t, samples[index]); });
    }

    /** For a delay of 2 or more. A cubic through four samples keeps the treble from fluttering as the delay moves. */
    float interpolate (double delay) const noexcept
    {
        const auto [t, before, from, to, after] = gather (delay);
        return cubic (t, before, from, to, after);
    }

    /** The same at two or four delays at once, each in a line of its own or in the same line: lines of one length
        that are written together. They take one vector register for each term of their cubics, so they cost little
        more than one. */
    template <size_t count>
    static std::array<float, count> interpolate (const std::array<const DelayLine*, count>& lines,
                                                 const typename DelayLanes<count>::Delays& at) noexcept
    {
        static_assert (count == 2 || count == 4);
        using Lanes = DelayLanes<count>;
        const auto& first = *lines.front();
        jassert (std::ranges::all_of (lines, [&first] (const DelayLine* line)
                                      { return line->next == first.next && line->mask == first.mask; }));

        // The fractions and the places of all the delays at once, in the lines' common counts, then the four
        // neighbours of each delay, oldest first, in a vector a delay, turned into a vector a term.
        const auto wholes = __builtin_convertvector(at, typename Lanes::Wholes);
        const auto fractions = __builtin_convertvector(at - __builtin_convertvector(wholes, typename Lanes::Delays),
                                                       typename Lanes::Fractions);
        const auto oldest =
            (static_cast<unsigned> (first.next - 2) - __builtin_convertvector(wholes, typename Lanes::Indices))
            & static_cast<unsigned> (first.mask);
        Quad rows[4] {};

        for (size_t k = 0; k < count; ++k)
            rows[k] = lines[k]->getFour (oldest[k]);

        const auto lowPairs = __builtin_shufflevector (rows[0], rows[1], 0, 4, 1, 5);
        const auto highPairs = __builtin_shufflevector (rows[0], rows[1], 2, 6, 3, 7);
        const auto lowPairs23 = __builtin_shufflevector (rows[2], rows[3], 0, 4, 1, 5);
        const auto highPairs23 = __builtin_shufflevector (rows[2], rows[3], 2, 6, 3, 7);
        const Quad all = cubic (__builtin_shufflevector (fractions, fractions, 0, 1, count - 2, count - 1),
                                __builtin_shufflevector (highPairs, highPairs23, 2, 3, 6, 7),
                                __builtin_shufflevector (highPairs, highPairs23, 0, 1, 4, 5),
                                __builtin_shufflevector (lowPairs, lowPairs23, 2, 3, 6, 7),
                                __builtin_shufflevector (lowPairs, lowPairs23, 0, 1, 4, 5));

        std::array<float, count> result;

        for (size_t k = 0; k < count; ++k)
            result[k] = all[k];

        return result;
    }

private:
    /** Calls visit (index, t) for the count places on from start, in the two runs on either side of the buffer's
        end, which spares a mask at every sample. */
    void eachAround (size_t start, size_t count, auto&& visit) const noexcept
    {
        const auto untilEnd = std::min (count, samples.size() - start);

#pragma GCC unroll 8
        for (size_t t = 0; t < untilEnd; ++t)
            visit (start + t, t);

#pragma GCC unroll 8
        for (size_t t = untilEnd; t < count; ++t)
            visit (t - untilEnd, t);
    }

    using Quad = float __attribute__ ((vector_size (4 * sizeof (float))));

    /** The four samples from the oldest on. */
    Quad getFour (size_t oldest) const noexcept
    {
        Quad four;

        if (oldest + 3 < samples.size()) [[likely]]
            std::memcpy (&four, samples.data() + oldest, sizeof (four));
        else
            four = Quad { samples[oldest], samples[(oldest + 1) & mask], samples[(oldest + 2) & mask],
                          samples[(oldest + 3) & mask] };

        return four;
    }

    /** The fraction of the delay and the four samples around it, the newest first. */
    struct Neighbours
    {
        using Values = std::array<float, 4>;

        float t, before, from, to, after;

        std::array<float, 5> terms() const noexcept { return { t, before, from, to, after }; }
    };

    Neighbours gather (double delay) const noexcept
    {
        const auto whole = static_cast<int> (delay);

        // The four lie side by side, the oldest first, unless they straddle the end of the buffer.
        const auto oldest = (next - static_cast<size_t> (whole) - 2) & mask;
        const auto* const four = samples.data() + oldest;

        if (oldest + 3 < samples.size())
            return { static_cast<float> (delay - whole), four[3], four[2], four[1], four[0] };

        return { static_cast<float> (delay - whole), samples[(oldest + 3) & mask], samples[(oldest + 2) & mask],
                 samples[(oldest + 1) & mask], four[0] };
    }

    /** Catmull-Rom's cubic, for one sample or a vector of them. */
    template <typename Value>
    static Value cubic (Value t, Value before, Value from, Value to, Value after) noexcept
    {
        const auto bend = 2.0f * before - 5.0f * from + 4.0f * to - after;
        const auto twist = 3.0f * (from - to) + after - before;
        return from + 0.5f * t * (to - before + t * (bend + t * twist));
    }

    std::vector<float> samples;
    size_t mask = 0, next = 0;
};

} // namespace vyr
