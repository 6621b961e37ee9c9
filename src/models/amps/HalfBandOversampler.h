#pragma once

#include "models/amps/SamplePair.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace vyr
{

/** The two sets of filters that juce::dsp::Oversampling offers: its usual ones, and the steeper ones that it takes
    unless it is told otherwise. */
enum class OversamplingQuality
{
    usual,
    maximum
};

/** Doubles the rate of one channel and halves it again with the polyphase IIR half-band filters of one stage of
    juce::dsp::Oversampling, and gives the same samples; but it keeps the filters' memories in registers through a
    block, where JUCE's loops go to memory for every stage of every sample, and it runs the two paths of the
    polyphase form side by side. The stage is the place in JUCE's cascade of doublings, whose later stages have wider
    transitions and shallower stops and so fewer sections. Audio thread, once it is built.
*/
template <typename Sample, size_t stage = 0, OversamplingQuality quality = OversamplingQuality::usual,
          size_t longestBlock = size_t (64) << stage>
class HalfBandOversampler
{
public:
    /** The most samples that one block may have at the lower rate: a cascade's first stage takes 64 unless told
        otherwise. */
    static constexpr size_t maxBlockLength = longestBlock;

    HalfBandOversampler()
    {
        const auto up = design (Sample (upTransition), Sample (upStopDb));
        const auto down = design (Sample (downTransition), Sample (downStopDb));
        jassert (up.first.size() == upShape.direct && up.second.size() == upShape.delayed);
        jassert (down.first.size() == downShape.direct && down.second.size() == downShape.delayed);

        upFilter.setAlphas (up);
        downFilter.setAlphas (down);
    }

    void reset() noexcept
    {
        upFilter.clear();
        downFilter.clear();
        delayedDown = 0;
    }

    /** Returns the block at twice the rate, which holds until the next call. */
    std::span<Sample> processUp (std::span<const Sample> input) noexcept
    {
        const auto length = std::min (input.size(), maxBlockLength);
        auto filter = upFilter;

        for (size_t i = 0; i < length; ++i)
        {
            const auto both = filter.process (Pair { input[i], input[i] });
            raised[2 * i] = both[0];
            raised[2 * i + 1] = both[1];
        }

        upFilter = filter.snappedToZero();
        return std::span (raised).first (2 * length);
    }

    /** From the block that processUp() returned, changed in place, to as many samples as went in there. */
    void processDown (std::span<Sample> output) noexcept
    {
        const auto length = std::min (output.size(), maxBlockLength);
        auto filter = downFilter;
        auto delay = delayedDown;

        for (size_t i = 0; i < length; ++i)
        {
            const auto both = filter.process (Pair { raised[2 * i], raised[2 * i + 1] });
            output[i] = (delay + both[0]) * Sample (0.5);
            delay = both[1];
        }

        downFilter = filter.snappedToZero();
        delayedDown = delay;
    }

private:
    /** A value of the direct path beside one of the delayed path, which run through their sections side by side. */
    using Pair = typename SamplePair<Sample>::Type;

    /** How many first-order sections each path of one filter has. The delayed path never has more. */
    struct Shape
    {
        size_t direct, delayed;
    };

    // JUCE's transitions and stops, which it gives in single precision, and the sections that they come to.
    static_assert (stage < 2, "the shapes of later stages are not worked out");
    static constexpr auto isMaximum = quality == OversamplingQuality::maximum;
    static constexpr auto stageShare = stage == 0 ? 0.5f : 1.0f;
    static constexpr auto upTransition = (isMaximum ? 0.10f : 0.12f) * stageShare;
    static constexpr auto downTransition = (isMaximum ? 0.12f : 0.15f) * stageShare;
    static constexpr auto upStopDb = (isMaximum ? -90.0f : -70.0f) + (isMaximum ? 10.0f : 8.0f) * float (stage);
    static constexpr auto downStopDb = (isMaximum ? -75.0f : -60.0f) + (isMaximum ? 10.0f : 8.0f) * float (stage);

    static constexpr Shape shapes[2][2][2] {
        // up, down; at the first stage, then the second
        { { { 3, 2 }, { 2, 2 } }, { { 2, 2 }, { 2, 1 } } }, // usual
        { { { 4, 3 }, { 3, 3 } }, { { 3, 2 }, { 2, 2 } } }, // maximum
    };
    static constexpr Shape upShape = shapes[isMaximum][stage][0];
    static constexpr Shape downShape = shapes[isMaximum][stage][1];

    /** First-order allpass sections in a row, in the form that JUCE's stage computes. */
    template <size_t numSections, typename Value>
    struct Path
    {
        Value process (Value input) noexcept
        {
            for (size_t n = 0; n < numSections; ++n)
            {
                const auto output = alphas[n] * input + states[n];
                states[n] = input - alphas[n] * output;
                input = output;
            }

            return input;
        }

        /** As JUCE does after each block, where a memory this close to zero could turn denormal. */
        void snapToZero() noexcept
        {
            const auto snap = [] (Sample x) { return x < Sample (-1.0e-8f) || x > Sample (1.0e-8f) ? x : Sample (0); };

            for (auto& state : states)
            {
                if constexpr (std::is_same_v<Value, Sample>)
                    state = snap (state);
                else
                    state = Pair { snap (state[0]), snap (state[1]) };
            }
        }

        std::array<Value, numSections> alphas {}, states {};
    };

    /** Both paths of one filter: the sections that the two have alike run side by side, and the direct path's last
        section, where it has one more, alone. */
    template <Shape shape>
    struct Polyphase
    {
        /** The direct path's value, then the delayed path's. */
        Pair process (Pair input) noexcept
        {
            auto both = paired.process (input);
            both[0] = directOnly.process (both[0]);
            return both;
        }

        Polyphase snappedToZero() const noexcept
        {
            auto snapped = *this;
            snapped.paired.snapToZero();
            snapped.directOnly.snapToZero();
            return snapped;
        }

        void setAlphas (const std::pair<std::vector<Sample>, std::vector<Sample>>& alphas) noexcept
        {
            for (size_t n = 0; n < shape.delayed; ++n)
                paired.alphas[n] = Pair { alphas.first[n], alphas.second[n] };

            for (size_t n = 0; n < shape.direct - shape.delayed; ++n)
                directOnly.alphas[n] = alphas.first[shape.delayed + n];
        }

        void clear() noexcept
        {
            paired.states = {};
            directOnly.states = {};
        }

        Path<shape.delayed, Pair> paired;
        Path<shape.direct - shape.delayed, Sample> directOnly;
    };

    /** The coefficients of the direct path, and of the delayed path without its first section, which is the delay
        itself and which the polyphase form leaves out. */
    static std::pair<std::vector<Sample>, std::vector<Sample>> design (Sample transition, Sample stopDb)
    {
        const auto filter =
            juce::dsp::FilterDesign<Sample>::designIIRLowpassHalfBandPolyphaseAllpassMethod (transition, stopDb);
        std::pair<std::vector<Sample>, std::vector<Sample>> alphas;

        for (const auto* section : filter.directPath)
            alphas.first.push_back (section->coefficients[0]);

        for (int n = 1; n < filter.delayedPath.size(); ++n)
            alphas.second.push_back (filter.delayedPath.getObjectPointer (n)->coefficients[0]);

        return alphas;
    }

    Polyphase<upShape> upFilter;
    Polyphase<downShape> downFilter;
    Sample delayedDown = 0;
    std::array<Sample, 2 * maxBlockLength> raised {};
};

/** Raises the rate of one channel four times and lowers it again with the two stages of juce::dsp::Oversampling, and
    gives the same samples. Audio thread, once it is built.
*/
template <typename Sample, OversamplingQuality quality>
class QuadrupleOversampler
{
public:
    static constexpr size_t factor = 4;
    static constexpr size_t maxBlockLength = HalfBandOversampler<Sample, 0, quality>::maxBlockLength;

    void reset() noexcept
    {
        first.reset();
        second.reset();
    }

    /** Returns the block at four times the rate, which holds until the next call. */
    std::span<Sample> processUp (std::span<const Sample> input) noexcept
    {
        middle = first.processUp (input);
        return second.processUp (middle);
    }

    /** From the block that processUp() returned, changed in place, to as many samples as went in there. */
    void processDown (std::span<Sample> output) noexcept
    {
        second.processDown (middle);
        first.processDown (output);
    }

private:
    HalfBandOversampler<Sample, 0, quality> first;
    HalfBandOversampler<Sample, 1, quality> second;
    std::span<Sample> middle;
};

} // namespace vyr
