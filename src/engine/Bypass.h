#pragma once

#include "engine/ChainBlock.h"
#include "models/Crossfade.h"
#include "models/ParameterRamp.h"

namespace vyr
{

/** The on/off switch around an element or a branch, which fades between the processed and the dry signal. */
class Bypass
{
public:
    /** While no audio runs. The switch starts in its position, without a fade. */
    void prepare (double sampleRate, int blockSize)
    {
        crossfade.reset (sampleRate, standardRampSeconds);
        wetBuffer.setSize (2, blockSize);
        bypassed = ! on;
    }

    /** With fade, from any thread: it starts at the next block boundary. Without it, only while no audio runs. */
    void setOn (bool shouldBeOn, bool fade) noexcept
    {
        on = shouldBeOn;

        if (! fade)
            bypassed = ! shouldBeOn;
    }

    bool isOn() const noexcept { return on; }

    /** Audio thread. Whether the next block is a mere copy. */
    bool isIdle() const noexcept { return bypassed && ! crossfade.isRunning(); }

    /** Audio thread. The function renders a block of the processed signal, and is not called while idle. */
    void process (const ChainBlock& block, std::invocable<const ChainBlock&> auto&& render)
    {
        if (crossfade.isRunning())
        {
            const auto wet = block.into (wetBuffer);
            render (wet);
            mix (block.inLeft, wet.outLeft, block.outLeft, block.numSamples);
            mix (block.inRight, wet.outRight, block.outRight, block.numSamples);
            crossfade.advance (block.numSamples);
        }
        else if (bypassed)
        {
            block.passThrough();
        }
        else
        {
            render (block);
        }

        if (bypassed == on)
        {
            bypassed = ! bypassed;
            crossfade.start();
        }
    }

private:
    void mix (const float* dry, const float* wet, float* output, int numSamples) const noexcept
    {
        crossfade.mix (bypassed ? wet : dry, bypassed ? dry : wet, output, numSamples);
    }

    std::atomic<bool> on { true };

    /** The state in force, or the one being faded to. It follows `on` between blocks. */
    bool bypassed = false;
    Crossfade crossfade;
    juce::AudioBuffer<float> wetBuffer;
};

} // namespace vyr
