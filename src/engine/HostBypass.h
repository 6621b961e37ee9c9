#pragma once

#include "models/Crossfade.h"

namespace vyr
{

/** The host's bypass switch: the dry signal comes out as late as the processed one, so that a host's delay
    compensation keeps the track in time, and the switch fades between the two.

    The dry signal runs through the delay all the time, processed or not, so that it is ready when the switch
    turns. While bypassed, nothing is processed.
*/
class HostBypass
{
public:
    /** While no audio runs. Starts processed, without a fade. */
    void prepare (double sampleRate, int numChannels, int blockSize, int delaySamples)
    {
        delay = std::max (0, delaySamples);
        lines.setSize (numChannels, std::max (1, delay));
        lines.clear();
        writePosition = 0;
        dryBuffer.setSize (numChannels, blockSize);
        fadeRate = sampleRate;
        endFade();
        bypassed = false;
    }

    /** Audio thread. Plays a block, processed by the function or not. A fade longer than the block spans the
        blocks that follow; a block longer than announced ends it. */
    void process (juce::AudioBuffer<float>& block, bool bypass, std::invocable<juce::AudioBuffer<float>&> auto&& render)
    {
        const auto numChannels = std::min (block.getNumChannels(), lines.getNumChannels());
        const auto numSamples = block.getNumSamples();

        if (bypass != bypassed)
        {
            bypassed = bypass;
            crossfade.start();
        }

        if (crossfade.isRunning() && numSamples > dryBuffer.getNumSamples())
            endFade();

        if (! crossfade.isRunning())
        {
            if (bypassed)
            {
                delayChannels (block, &block, numChannels, numSamples);
            }
            else
            {
                delayChannels (block, nullptr, numChannels, numSamples);
                render (block);
            }
            return;
        }

        delayChannels (block, &dryBuffer, numChannels, numSamples);
        render (block);

        for (int channel = 0; channel < numChannels; ++channel)
        {
            auto* const wet = block.getWritePointer (channel);
            const auto* const dry = dryBuffer.getReadPointer (channel);
            crossfade.mix (bypassed ? wet : dry, bypassed ? dry : wet, wet, numSamples);
        }
        crossfade.advance (numSamples);
    }

    /** Audio thread. Delays a block in double precision, without a fade, as this processor plays in single. */
    void delayBypassed (juce::AudioBuffer<double>& block) noexcept
    {
        const auto numChannels = std::min (block.getNumChannels(), lines.getNumChannels());
        delayChannels (block, &block, numChannels, block.getNumSamples());
        bypassed = true;
        endFade();
    }

private:
    static constexpr double fadeSeconds = 0.01;

    void endFade() noexcept { crossfade.reset (fadeRate, fadeSeconds); }

    /** Feeds each channel's input to its delay, and writes what comes out to the output, if there is one, which
        may be the input. */
    template <typename Sample>
    void delayChannels (const juce::AudioBuffer<Sample>& input, std::type_identity_t<juce::AudioBuffer<Sample>>* output,
                        int numChannels, int numSamples) noexcept
    {
        if (delay == 0)
        {
            if (output != nullptr && output != &input)
                for (int channel = 0; channel < numChannels; ++channel)
                    output->copyFrom (channel, 0, input, channel, 0, numSamples);
            return;
        }

        auto position = writePosition;

        for (int channel = 0; channel < numChannels; ++channel)
        {
            const auto* const in = input.getReadPointer (channel);
            auto* const out = output != nullptr ? output->getWritePointer (channel) : nullptr;
            auto* const line = lines.getWritePointer (channel);
            position = writePosition;

            for (int i = 0; i < numSamples; ++i)
            {
                const auto delayed = line[position];
                line[position] = static_cast<float> (in[i]);

                if (out != nullptr)
                    out[i] = static_cast<Sample> (delayed);

                if (++position == delay)
                    position = 0;
            }
        }

        if (numChannels > 0)
            writePosition = position;
    }

    int delay = 0;
    juce::AudioBuffer<float> lines;
    int writePosition = 0;

    /** The delayed input, for a fade. */
    juce::AudioBuffer<float> dryBuffer;

    /** The state in force, or the one being faded to. */
    bool bypassed = false;
    Crossfade crossfade;
    double fadeRate = 44100.0;
};

} // namespace vyr
