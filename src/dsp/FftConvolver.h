#pragma once

#include "dsp/ConvolverStage.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <optional>

namespace cmn
{

/** Convolves a mono signal with an impulse response, without latency, in calls of any length.

    The head of the impulse runs in partitions of one block, transformed afresh on every call. The tail
    of a long impulse runs in partitions as long as the whole head: their output comes one partition
    late, which is just when it is due, at a fraction of the cost.

    Prepared for blocks shorter than DirectStage::length samples, as from a device at another rate than the
    engine's, the impulse's first DirectStage::length taps are summed sample by sample, and the rest of the head comes
   in partitions of that length, one partition late too. Then every partition is transformed once, when its block is
   full, rather than on every call that a block is cut into.

    Give it an impulse and prepare it before the audio thread sees it. Only process is real-time safe.
*/
class FftConvolver
{
public:
    static constexpr double maxImpulseSeconds = 10.0;

    /** Takes effect at the next prepare. */
    void setImpulse (const float* samples, int length, double sampleRate);

    /** Takes the first channel of an audio file held in memory. Returns false and changes nothing when
        the file is unreadable, too long, or has no usable rate or samples.
    */
    bool loadImpulse (const void* data, size_t size, juce::AudioFormatManager&);

    /** Converts the impulse to the rate and partitions it for the usual length of a call. With the same
        impulse, rate and block size as before it does nothing, and the sound rings on.
    */
    void prepare (double sampleRate, int blockSize);

    /** The output may be the input. It is silent without a prepared impulse. */
    void process (const float* input, float* output, size_t count) noexcept;

    /** Releases the partitions. The impulse stays, for the next prepare. */
    void reset();

    /** Ramps over 50 ms. Set it from the thread that processes. */
    juce::SmoothedValue<float> outputGain { 1.0f };

private:
    void partition (std::span<const float> samples, size_t blockSize);
    void convolveWithinBlock (const float* input, float* output, size_t count) noexcept;
    /** Takes at most DirectStage::length samples. */
    void convolveLate (const float* input, float* output, size_t count) noexcept;

    std::vector<float> impulse;
    double impulseRate = 0.0;

    double preparedRate = 0.0;
    int preparedBlockSize = 0;
    /** With direct, every stage comes a block late. */
    std::optional<DirectStage> direct;
    std::optional<ConvolverStage> head, tail;
};

} // namespace cmn
