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

/** Doubles the rate of one channel and halves it again with the polyphase IIR half-band filters of
    juce::dsp::Oversampling at its usual quality, and gives the same samples; but it keeps the filters' memories in
    registers through a block, where JUCE's loops go to memory for every stage of every sample, and it runs the two
    paths of the polyphase form side by side, two sections of each at once. Audio thread, once it is built.
*/
template <typename Sample>
class HalfBandOversampler
{
public:
    /** The most samples that one block may have at the lower rate. */
    static constexpr size_t maxBlockLength = 64;

    HalfBandOversampler()
    {
        // The transitions and stops of juce::dsp::Oversampling's first stage, which it gives in single precision.
        const auto up = design (Sample (0.06f), Sample (-70));
        const auto down = design (Sample (0.075f), Sample (-60));
        jassert (up.first.size() == 3 && up.second.size() == 2 && down.first.size() == 2 && down.second.size() == 2);

        for (size_t n = 0; n < 2; ++n)
        {
            upPaired.alphas[n] = Pair { up.first[n], up.second[n] };
            downPaired.alphas[n] = Pair { down.first[n], down.second[n] };
        }

        upDirectLast.alphas[0] = up.first[2];
    }

    void reset() noexcept
    {
        upPaired.states = {};
        upDirectLast.states = {};
        downPaired.states = {};

        delayedDown = 0;
    }

    /** Returns the block at twice the rate, which holds until the next call. */
    std::span<Sample> processUp (std::span<const Sample> input) noexcept
    {
        const auto length = std::min (input.size(), maxBlockLength);
        auto paired = upPaired;
        auto last = upDirectLast;

        for (size_t i = 0; i < length; ++i)
        {
            const auto both = paired.process (Pair { input[i], input[i] });
            raised[2 * i] = last.process (both[0]);
            raised[2 * i + 1] = both[1];
        }

        upPaired = paired.snappedToZero();
        upDirectLast = last.snappedToZero();
        return std::span (raised).first (2 * length);
    }

    /** From the block that processUp() returned, changed in place, to as many samples as went in there. */
    void processDown (std::span<Sample> output) noexcept
    {
        const auto length = std::min (output.size(), maxBlockLength);
        auto paired = downPaired;
        auto delay = delayedDown;

        for (size_t i = 0; i < length; ++i)
        {
            const auto both = paired.process (Pair { raised[2 * i], raised[2 * i + 1] });
            output[i] = (delay + both[0]) * Sample (0.5);
            delay = both[1];
        }

        downPaired = paired.snappedToZero();
        delayedDown = delay;
    }

private:
    /** A value of the direct path beside one of the delayed path, which run through their sections side by side. */
    using Pair = typename SamplePair<Sample>::Type;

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
        Path snappedToZero() const noexcept
        {
            auto snapped = *this;

            const auto snap = [] (Sample x) { return x < Sample (-1.0e-8f) || x > Sample (1.0e-8f) ? x : Sample (0); };

            for (auto& state : snapped.states)
            {
                if constexpr (std::is_same_v<Value, Sample>)
                    state = snap (state);
                else
                    state = Pair { snap (state[0]), snap (state[1]) };
            }

            return snapped;
        }

        std::array<Value, numSections> alphas {}, states {};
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

    // The direct path's first two sections beside the delayed path's two, on the way up and on the way down.
    Path<2, Pair> upPaired, downPaired;
    Path<1, Sample> upDirectLast;
    Sample delayedDown = 0;
    std::array<Sample, 2 * maxBlockLength> raised {};
};

} // namespace vyr
