#pragma once

#include "dsp/StreamResampler.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace cmn
{

/** Carries one channel of the host's buffer to a fixed internal rate and back, or steps aside when the
    host already runs at that rate.

    For each block call getInputBlock, process its samples in place, then call resampleOutputBlock. Host
    blocks may have any length up to the prepared one, and always come back full. Everything but prepare
    and release is real-time safe; one thread at a time.
*/
class ChannelResampler
{
public:
    ChannelResampler (int hostChannel, double internalRate);

    void prepare (double deviceRate, int blockSize);

    /** Steps aside and frees the filters, until the next prepare. */
    void release();

    /** Clears the filters. Resamplers that share a count through putOutputBlock must be reset together. */
    void reset() noexcept;

    bool isActive() const noexcept { return toInternal.has_value(); }
    double getInternalRate() const noexcept { return internalRate; }

    /** How many frames late the host's signal comes back; 0 while it steps aside. Exact at every rate that a host
        offers up to 384 kHz, and right to the nearest frame at a rate that has no small ratio to the internal one,
        such as 47,999 Hz. */
    int getLatency() const noexcept { return isActive() ? latency : 0; }

    /** No block from getInputBlock is longer. */
    int getInternalBlockSize() const noexcept { return internalBlockSize; }

    /** The host's channel at the internal rate. Its length varies from block to block, and can be 0. */
    std::span<float> getInputBlock (juce::AudioBuffer<float>& host) noexcept;

    /** In place of getInputBlock: takes a copy of samples that are already at the internal rate. */
    std::span<float> putOutputBlock (juce::AudioBuffer<float>& host, std::span<const float> samples) noexcept;

    /** Converts the block, of the length that it was handed out with, back into the host's channel. */
    void resampleOutputBlock (juce::AudioBuffer<float>& host, int count) noexcept;

    /** The same for this channel and another one's block of the same length, which was prepared and reset with this
        one. The two share the work of the conversion, with the same samples. */
    void resampleOutputBlock (juce::AudioBuffer<float>& host, int count, ChannelResampler& partner) noexcept;

private:
    int findLatency (int blockSize);

    const int hostChannel;
    const double internalRate;

    int internalBlockSize = 0, latency = 0;
    double deviceFramesPerInternal = 1.0;
    std::vector<float> work;
    std::optional<StreamResampler> toInternal, toDevice;
};

} // namespace cmn
