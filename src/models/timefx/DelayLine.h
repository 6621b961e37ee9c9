#pragma once

#include <juce_dsp/juce_dsp.h>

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

    /** The same at several delays at once, each in a line of its own or in the same line. Four take one vector
        register for each term of their cubics, so they cost little more than two. */
    template <size_t count>
    static std::array<float, count> interpolate (const std::array<const DelayLine*, count>& lines,
                                                 const std::array<double, count>& delays) noexcept
    {
        using Vector = juce::dsp::SIMDRegister<float>;
        std::array<float, count> result;

        if constexpr (count == Vector::SIMDNumElements)
        {
            alignas (Vector::SIMDRegisterSize) std::array<Neighbours::Values, 5> terms;

            for (size_t k = 0; k < count; ++k)
            {
                const auto neighbours = lines[k]->gather (delays[k]);

                for (size_t term = 0; term < terms.size(); ++term)
                    terms[term][k] = neighbours.terms()[term];
            }

            const auto term = [&terms] (size_t index) { return Vector::fromRawArray (terms[index].data()); };
            alignas (Vector::SIMDRegisterSize) std::array<float, count> all;
            cubic (term (0), term (1), term (2), term (3), term (4)).copyToRawArray (all.data());
            result = all;
        }
        else
        {
            for (size_t k = 0; k < count; ++k)
                result[k] = lines[k]->interpolate (delays[k]);
        }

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
        const auto bend = Value (2.0f) * before - Value (5.0f) * from + Value (4.0f) * to - after;
        const auto twist = Value (3.0f) * (from - to) + after - before;
        return from + Value (0.5f) * t * (to - before + t * (bend + t * twist));
    }

    std::vector<float> samples;
    size_t mask = 0, next = 0;
};

} // namespace vyr
