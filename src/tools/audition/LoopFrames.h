#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace vyr
{

/** Two channels of recorded frames in chunks of fixed size, so that the audio thread can keep writing while the
    message thread adds room ahead of it. The audio thread never allocates: when the room runs out, the frames are
    dropped and counted.

    reset, reserveAhead and release belong to one thread (the message thread); write to one other (the audio thread).
    Reading is for any thread once the writing has finished.
*/
class LoopFrames
{
public:
    static constexpr int numChannels = 2;

    /** Empties the store and makes room for initialChunks at once. */
    void reset (int framesPerChunk, int initialChunks, int maxChunks);

    /** Adds chunks until the room reaches this many frames beyond those written. */
    void reserveAhead (juce::int64 frames);

    /** Appends frames; a null channel stores zeros. Returns false when frames had to be dropped. Audio thread. */
    bool write (const float* left, const float* right, int numFrames) noexcept;

    /** Multiplies a span of written frames by a linear ramp, one value per frame: from startGain by step. */
    void applyRamp (juce::int64 start, juce::int64 count, float startGain, float step) noexcept;

    /** Copies frames from start on; beyond the end gives zeros. */
    void read (juce::int64 start, float* const* channels, int numFrames) const noexcept;

    juce::int64 getLength() const noexcept { return length; }
    juce::int64 getDroppedFrames() const noexcept { return dropped; }
    bool isEmpty() const noexcept { return length == 0; }

    /** Frees the chunks. Not while the audio thread writes or reads. */
    void release();

private:
    float* at (int channel, juce::int64 frame) const noexcept;

    int chunkSize = 0;
    std::vector<std::unique_ptr<float[]>> chunks;
    std::atomic<int> chunksReady { 0 };
    std::atomic<juce::int64> length { 0 }, dropped { 0 };
};

} // namespace vyr
