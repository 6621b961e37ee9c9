#pragma once

#include "models/BiquadCoeffs.h"
#include "models/FilterSections.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <type_traits>

namespace vyr
{

/** What each section of a SectionWave hands the next one, and remembers as its last output. */
enum class SectionOutput
{
    plain,         // as FilterSection<2>
    clipped,       // as FilterSection<2, Headroom::clipped>: stops at full scale, and remembers that
    roundedToFloat // rounded to a float, as between filters that pass floats; each remembers its own output unrounded
};

/** Up to four second-order sections in series, which give the samples of as many FilterSection<2> in a row; but they
    run as a wavefront, side by side in one vector, each section on the sample that the one before gave one step
    earlier. A recursive section waits for its own last output at every sample, so four of them together take about as
    long as one, and far fewer instructions. Sections beyond those in use pass their input unchanged. One thread at a
    time.
*/
template <SectionOutput output>
class SectionWave
{
public:
    static constexpr size_t maxSections = 4;

    /** b0, b1, b2, a1 and a2, as FilterSection takes them. */
    using Coefficients = std::array<double, 5>;
    using Memories = std::array<double, 4>;

    SectionWave() noexcept
    {
        for (size_t k = 0; k < maxSections; ++k)
            setCoefficients (k, passing);
    }

    void setCoefficients (size_t k, const Coefficients& c) noexcept
    {
        b0[k] = c[0];
        b1[k] = c[1];
        b2[k] = c[2];
        a1[k] = c[3];
        a2[k] = c[4];
    }

    /** Sets the sections that do something, from the first given on, and returns how many sections are in use
        then, those before it with them; the others pass their input. Each keeps its memories, as a FilterSection
        does, also through a time when it is not used. */
    size_t setCoefficients (std::span<const BiquadCoeffs> coefficients, size_t first = 0) noexcept
    {
        jassert (first + coefficients.size() <= maxSections);
        auto newlyUsed = first;

        for (const auto& c : coefficients)
            if (c != BiquadCoeffs {})
                setCoefficients (newlyUsed++, { c.b0, c.b1, c.b2, c.a1, c.a2 });

        for (auto k = newlyUsed; k < maxSections; ++k)
            setCoefficients (k, passing);

        // A section that passes its input remembers what it passed; what it remembered before is put aside.
        for (auto k = std::max (first, newlyUsed); k < used; ++k)
            asideMemories[k] = getMemories (k);

        for (auto k = std::max (first, used); k < newlyUsed; ++k)
            setMemories (k, asideMemories[k]);

        used = newlyUsed;
        return used;
    }

    /** Takes a section's coefficients and memories, to run it here in its place. */
    template <Headroom headroom>
    void take (size_t k, const FilterSection<2, headroom>& section) noexcept
    {
        setCoefficients (k, section.getCoefficients());
        setMemories (k, section.getMemories());
    }

    Memories getMemories (size_t k) const noexcept { return { x1[k], x2[k], y1[k], y2[k] }; }

    void setMemories (size_t k, const Memories& memories) noexcept
    {
        x1[k] = memories[0];
        x2[k] = memories[1];
        y1[k] = memories[2];
        y2[k] = memories[3];
    }

    void reset() noexcept { x1 = x2 = y1 = y2 = Wave {}; }

    /** In place, through whatever comes before the first section, which is given each sample as the wave takes it
        in, the first numSections sections, and whatever follows them, which is given each output as the wave hands
        it on; the two run beside the wave rather than before and after it. Inlined, so that it takes the form of the
        caller that the processor runs. */
    template <size_t numSections, typename Sample, typename Preceding, typename Following>
    [[gnu::always_inline]] inline void process (std::span<Sample> samples, Preceding&& preceding,
                                                Following&& following) noexcept
    {
        static_assert (numSections >= 1 && numSections <= maxSections);
        constexpr auto last = numSections - 1;
        const auto length = samples.size();

        if (length == 0)
            return;

        // On a copy, whose memories the compiler may keep out of memory: the block could be theirs, for all it knows.
        auto wave = *this;
        Wave handed {};

        const auto step = [&] (size_t t, auto isWhole)
        {
            const auto x = isWhole || t < length ? preceding (static_cast<double> (samples[t])) : 0.0;
            const Wave input = __builtin_shufflevector (handed, Wave { x, x, x, x }, maxSections, 0, 1, 2);

            if constexpr (isWhole)
            {
                wave.advance (input, handed);
            }
            else
            {
                // Only the sections that have a sample of this block at this step move on.
                const auto before = wave;
                wave.advance (input, handed);

                const auto sample = static_cast<long long> (t) - Lanes { 0, 1, 2, 3 };
                const auto moves = (sample >= 0) & (sample < static_cast<long long> (length));
                wave.x1 = moves ? wave.x1 : before.x1;
                wave.x2 = moves ? wave.x2 : before.x2;
                wave.y1 = moves ? wave.y1 : before.y1;
                wave.y2 = moves ? wave.y2 : before.y2;
            }

            if (t >= last)
                samples[t - last] = static_cast<Sample> (following (handed[last]));
        };

        // Every section has a sample of this block from step `last` to the block's last sample; before and after,
        // only some do.
        for (size_t t = 0; t < last; ++t)
            step (t, std::false_type {});

        for (auto t = last; t < length; ++t)
            step (t, std::true_type {});

        for (auto t = std::max (length, last); t < length + last; ++t)
            step (t, std::false_type {});

        x1 = wave.x1;
        x2 = wave.x2;
        y1 = wave.y1;
        y2 = wave.y2;
    }

    template <size_t numSections, typename Sample, typename Following>
    [[gnu::always_inline]] inline void process (std::span<Sample> samples, Following&& following) noexcept
    {
        process<numSections> (samples, passOn, following);
    }

    template <size_t numSections, typename Sample>
    [[gnu::always_inline]] inline void process (std::span<Sample> samples) noexcept
    {
        process<numSections> (samples, passOn, passOn);
    }

private:
    typedef double Wave __attribute__ ((vector_size (maxSections * sizeof (double))));
    typedef long long Lanes __attribute__ ((vector_size (sizeof (Wave))));

    static constexpr Coefficients passing { 1.0, 0.0, 0.0, 0.0, 0.0 };
    static constexpr auto passOn = [](double x) __attribute__ ((always_inline)) { return x; };

    /** One sample through every section, with the arithmetic of FilterSection::process in the same order, and what
        each hands on. Vectors go by reference: the width of the register that would hold one by value depends on the
        processor that the calling form was compiled for. */
    [[gnu::always_inline]] void advance (const Wave& x, Wave& handed) noexcept
    {
        const auto memory = b1 * x1 + (b2 * x2 + a2 * y2);
        auto y = b0 * x + (memory + a1 * y1);
        handed = y;

        if constexpr (output == SectionOutput::clipped)
        {
            // As clipToUnity: a NaN becomes -1.
            y = y > lowest ? y : lowest;
            y = y < highest ? y : highest;
            handed = y;
        }
        else if constexpr (output == SectionOutput::roundedToFloat)
        {
            using Floats = float __attribute__ ((vector_size (maxSections * sizeof (float))));
            handed = __builtin_convertvector(__builtin_convertvector(y, Floats), Wave);
        }

        x2 = x1;
        y2 = y1;
        x1 = x;
        y1 = y;
    }

    Wave b0 {}, b1 {}, b2 {}, a1 {}, a2 {};
    Wave x1 {}, x2 {}, y1 {}, y2 {};

    // Kept with the coefficients rather than written as constants, which the compiler would not clip with one
    // instruction each.
    Wave lowest { -1.0, -1.0, -1.0, -1.0 }, highest { 1.0, 1.0, 1.0, 1.0 };

    size_t used = 0;
    std::array<Memories, maxSections> asideMemories {};
};

} // namespace vyr
