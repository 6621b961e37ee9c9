#pragma once

#include "models/BiquadCoeffs.h"
#include "models/amps/SamplePair.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <type_traits>

namespace vyr
{

/** Up to four second-order sections in series, each stopping its output at full scale, which give the samples of as
    many FilterSection<2, Headroom::clipped> in a row; but they run as a wavefront, two sections side by side in one
    register, each pair's second section on the sample that its first gave one step before. A recursive section waits
    for its own last output at every sample, so two of them together take about as long as one. Sections that are not
    used pass their input, which never passes full scale, unchanged. One thread at a time.
*/
class ClippedSectionPairs
{
public:
    static constexpr size_t maxSections = 4;

    /** Sets the sections that do something, from the first on, and returns how many they are; the others pass their
        input. Each keeps its memories, as a FilterSection does, also through a time when it is not used. */
    size_t setCoefficients (std::span<const BiquadCoeffs, maxSections> coefficients) noexcept
    {
        size_t newlyUsed = 0;

        for (const auto& c : coefficients)
            if (c != BiquadCoeffs {})
                setSection (newlyUsed++, { c.b0, c.b1, c.b2, c.a1, c.a2 });

        for (auto k = newlyUsed; k < maxSections; ++k)
            setSection (k, { 1.0, 0.0, 0.0, 0.0, 0.0 });

        // A section that passes its input remembers what it passed; what it remembered before is put aside.
        for (auto k = newlyUsed; k < used; ++k)
            asideMemories[k] = pairs[k / 2].getMemories (k % 2);

        for (auto k = used; k < newlyUsed; ++k)
            pairs[k / 2].setMemories (k % 2, asideMemories[k]);

        used = newlyUsed;
        return used;
    }

    /** In place, through the first 2 * numPairs sections. */
    template <size_t numPairs>
    void process (std::span<double> samples) noexcept
    {
        static_assert (numPairs == 1 || numPairs == 2);
        constexpr auto numSections = 2 * numPairs;

        const auto length = samples.size();

        if (length == 0)
            return;

        auto wave = pairs;

        // The last outputs of each pair, whose first section's output the pair's second takes, and whose second's
        // the next pair's first.
        std::array<Pair, numPairs> outputs {};

        const auto step = [&] (size_t t, auto isWhole)
        {
            // From the last pair back, so that each takes what the one before gave at the step before.
            for (auto p = numPairs; p-- > 0;)
            {
                const auto first = p > 0 ? outputs[p - 1][1] : isWhole || t < length ? samples[t] : 0.0;
                const Pair input { first, outputs[p][0] };
                auto& pair = wave[p];

                if constexpr (isWhole)
                {
                    outputs[p] = pair.process (input);
                }
                else
                {
                    // Only the sections that have a sample of this block at this step move on.
                    const auto before = pair;
                    outputs[p] = pair.process (input);

                    for (size_t lane = 0; lane < 2; ++lane)
                    {
                        const auto sample =
                            static_cast<std::ptrdiff_t> (t) - static_cast<std::ptrdiff_t> (2 * p + lane);

                        if (sample < 0 || sample >= static_cast<std::ptrdiff_t> (length))
                            pair.keepLane (before, lane);
                    }
                }
            }

            if (t + 1 >= numSections)
                samples[t + 1 - numSections] = outputs[numPairs - 1][1];
        };

        // Every section has a sample of this block from step numSections - 1 to the block's last sample; before and
        // after, only some do.
        constexpr auto wholeFrom = numSections - 1;

        for (size_t t = 0; t < wholeFrom; ++t)
            step (t, std::false_type {});

        for (auto t = wholeFrom; t < length; ++t)
            step (t, std::true_type {});

        for (auto t = std::max (length, wholeFrom); t < length + numSections - 1; ++t)
            step (t, std::false_type {});

        pairs = wave;
    }

private:
    using Pair = SamplePair<double>::Type;

    /** Two sections side by side, with the arithmetic of FilterSection::process in the same order. */
    struct Sections
    {
        Pair process (Pair x) noexcept
        {
            const auto memory = b1 * x1 + (b2 * x2 + a2 * y2);
            auto y = b0 * x + (memory + a1 * y1);

            // As clipToUnity: a NaN becomes -1.
            y = y > lowest ? y : lowest;
            y = y < highest ? y : highest;

            x2 = x1;
            y2 = y1;
            x1 = x;
            y1 = y;
            return y;
        }

        std::array<double, 4> getMemories (size_t lane) const noexcept
        {
            return { x1[lane], x2[lane], y1[lane], y2[lane] };
        }

        void setMemories (size_t lane, const std::array<double, 4>& memories) noexcept
        {
            x1[lane] = memories[0];
            x2[lane] = memories[1];
            y1[lane] = memories[2];
            y2[lane] = memories[3];
        }

        void keepLane (const Sections& before, size_t lane) noexcept { setMemories (lane, before.getMemories (lane)); }

        Pair b0 {}, b1 {}, b2 {}, a1 {}, a2 {};
        Pair x1 {}, x2 {}, y1 {}, y2 {};

        // Kept with the coefficients rather than written as constants, which the compiler would not clip with one
        // instruction each.
        Pair lowest { -1.0, -1.0 }, highest { 1.0, 1.0 };
    };

    void setSection (size_t k, std::array<double, 5> c) noexcept
    {
        auto& pair = pairs[k / 2];
        const auto lane = k % 2;
        pair.b0[lane] = c[0];
        pair.b1[lane] = c[1];
        pair.b2[lane] = c[2];
        pair.a1[lane] = c[3];
        pair.a2[lane] = c[4];
    }

    std::array<Sections, maxSections / 2> pairs {};
    size_t used = 0;
    std::array<std::array<double, 4>, maxSections> asideMemories {};
};

} // namespace vyr
