#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <span>

namespace vyr
{

/** Doubles the rate of one channel and halves it again with the polyphase IIR half-band filters of
    juce::dsp::Oversampling at its usual quality, and gives the same samples; but it keeps the filters' memories in
    registers through a block, where JUCE's loops go to memory for every stage of every sample. Audio thread, once it
    is built.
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
        designPaths (Sample (0.06f), Sample (-70), upDirect, upDelayed);
        designPaths (Sample (0.075f), Sample (-60), downDirect, downDelayed);
    }

    void reset() noexcept
    {
        upDirect.states.fill (0);
        upDelayed.states.fill (0);
        downDirect.states.fill (0);
        downDelayed.states.fill (0);

        delayedDown = 0;
    }

    /** Returns the block at twice the rate, which holds until the next call. */
    std::span<Sample> processUp (std::span<const Sample> input) noexcept
    {
        const auto length = std::min (input.size(), maxBlockLength);
        auto direct = upDirect, delayed = upDelayed;

        for (size_t i = 0; i < length; ++i)
        {
            raised[2 * i] = direct.process (input[i]);
            raised[2 * i + 1] = delayed.process (input[i]);
        }

        upDirect = direct.snappedToZero();
        upDelayed = delayed.snappedToZero();
        return std::span (raised).first (2 * length);
    }

    /** From the block that processUp() returned, changed in place, to as many samples as went in there. */
    void processDown (std::span<Sample> output) noexcept
    {
        const auto length = std::min (output.size(), maxBlockLength);
        auto direct = downDirect, delayed = downDelayed;
        auto delay = delayedDown;

        for (size_t i = 0; i < length; ++i)
        {
            output[i] = (delay + direct.process (raised[2 * i])) * Sample (0.5);
            delay = delayed.process (raised[2 * i + 1]);
        }

        downDirect = direct.snappedToZero();
        downDelayed = delayed.snappedToZero();
        delayedDown = delay;
    }

private:
    /** First-order allpass sections in a row, in the form that JUCE's stage computes. */
    template <size_t numSections>
    struct Path
    {
        Sample process (Sample input) noexcept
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

            for (auto& state : snapped.states)
                if (! (state < Sample (-1.0e-8f) || state > Sample (1.0e-8f)))
                    state = 0;

            return snapped;
        }

        std::array<Sample, numSections> alphas {}, states {};
    };

    /** The delayed path's first section is the delay itself, which the polyphase form leaves out. */
    template <size_t numDirect, size_t numDelayed>
    static void designPaths (Sample transition, Sample stopDb, Path<numDirect>& direct, Path<numDelayed>& delayed)
    {
        const auto design =
            juce::dsp::FilterDesign<Sample>::designIIRLowpassHalfBandPolyphaseAllpassMethod (transition, stopDb);
        jassert (static_cast<size_t> (design.directPath.size()) == numDirect
                 && static_cast<size_t> (design.delayedPath.size()) == numDelayed + 1);

        for (size_t n = 0; n < numDirect; ++n)
            direct.alphas[n] = design.directPath.getObjectPointer (static_cast<int> (n))->coefficients[0];

        for (size_t n = 0; n < numDelayed; ++n)
            delayed.alphas[n] = design.delayedPath.getObjectPointer (static_cast<int> (n + 1))->coefficients[0];
    }

    Path<3> upDirect;
    Path<2> upDelayed, downDirect, downDelayed;
    Sample delayedDown = 0;
    std::array<Sample, 2 * maxBlockLength> raised {};
};

} // namespace vyr
