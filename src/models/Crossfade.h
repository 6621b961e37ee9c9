#pragma once

#include <juce_core/juce_core.h>

namespace vyr
{

/** A linear fade from one signal to another that may span several blocks. Audio thread, apart from reset(). */
class Crossfade
{
public:
    /** Sets the length and ends a fade in progress. */
    void reset (double sampleRate, double seconds) noexcept
    {
        length = position = std::max (1, juce::roundToInt (sampleRate * seconds));
    }

    /** Starts a fade in which the two signals have changed places. If the last fade has not ended, it turns
        round where it is, so that the output does not jump. */
    void start() noexcept { position = length - position; }

    bool isRunning() const noexcept { return position < length; }

    /** Mixes one channel of the next block. The output may be either input. */
    void mix (const float* from, const float* to, float* output, int numSamples) const noexcept
    {
        for (int i = 0; i < numSamples; ++i)
        {
            const auto amount = static_cast<float> (std::min (position + i + 1, length)) / static_cast<float> (length);
            output[i] = (1.0f - amount) * from[i] + amount * to[i];
        }
    }

    /** Moves on, once every channel of the block has been mixed. */
    void advance (int numSamples) noexcept { position = std::min (position + numSamples, length); }

private:
    int length = 1;
    int position = 1;
};

} // namespace vyr
