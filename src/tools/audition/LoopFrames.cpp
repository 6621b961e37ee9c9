#include "tools/audition/LoopFrames.h"

namespace vyr
{

void LoopFrames::reset (int framesPerChunk, int initialChunks, int maxChunks)
{
    release();
    chunkSize = juce::jmax (1, framesPerChunk);
    chunks.resize ((size_t) juce::jmax (1, maxChunks));
    reserveAhead ((juce::int64) initialChunks * chunkSize);
}

void LoopFrames::reserveAhead (juce::int64 frames)
{
    const auto wanted = length + frames;

    for (int ready = chunksReady; (juce::int64) ready * chunkSize < wanted && ready < (int) chunks.size(); ++ready)
    {
        chunks[(size_t) ready] = std::make_unique<float[]> ((size_t) (chunkSize * numChannels));
        chunksReady.store (ready + 1, std::memory_order_release);
    }
}

float* LoopFrames::at (int channel, juce::int64 frame) const noexcept
{
    const auto chunk = (size_t) (frame / chunkSize);
    return chunks[chunk].get() + channel * chunkSize + (int) (frame % chunkSize);
}

bool LoopFrames::write (const float* left, const float* right, int numFrames) noexcept
{
    const auto room = (juce::int64) chunksReady.load (std::memory_order_acquire) * chunkSize - length;
    const auto taken = (int) juce::jlimit ((juce::int64) 0, (juce::int64) numFrames, room);
    const float* sources[] { left, right };

    for (int done = 0; done < taken;)
    {
        const auto position = length + done;
        const int run = juce::jmin (taken - done, chunkSize - (int) (position % chunkSize));

        for (int channel = 0; channel < numChannels; ++channel)
        {
            auto* const target = at (channel, position);

            if (sources[channel] != nullptr)
                std::copy_n (sources[channel] + done, run, target);
            else
                std::fill_n (target, run, 0.0f);
        }

        done += run;
    }

    length += taken;
    dropped += numFrames - taken;
    return taken == numFrames;
}

void LoopFrames::applyRamp (juce::int64 start, juce::int64 count, float startGain, float step) noexcept
{
    const auto end = juce::jmin (length.load(), start + count);

    for (auto frame = juce::jmax ((juce::int64) 0, start); frame < end; ++frame)
    {
        const auto gain = juce::jmax (0.0f, startGain + step * (float) (frame - start));

        for (int channel = 0; channel < numChannels; ++channel)
            *at (channel, frame) *= gain;
    }
}

void LoopFrames::read (juce::int64 start, float* const* channels, int numFrames) const noexcept
{
    for (int done = 0; done < numFrames;)
    {
        const auto position = start + done;

        if (position < 0 || position >= length)
        {
            for (int channel = 0; channel < numChannels; ++channel)
                std::fill_n (channels[channel] + done, numFrames - done, 0.0f);
            return;
        }

        const int run = (int) juce::jmin ((juce::int64) (numFrames - done), length - position,
                                          (juce::int64) (chunkSize - (int) (position % chunkSize)));

        for (int channel = 0; channel < numChannels; ++channel)
            std::copy_n (at (channel, position), run, channels[channel] + done);

        done += run;
    }
}

void LoopFrames::release()
{
    chunksReady = 0;
    length = 0;
    dropped = 0;
    chunks.clear();
    chunks.shrink_to_fit();
}

} // namespace vyr
