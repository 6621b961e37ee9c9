#include "dsp/ChannelResampler.h"

namespace cmn
{

ChannelResampler::ChannelResampler (int channel, double rate) : hostChannel (channel), internalRate (rate) {}

void ChannelResampler::prepare (double deviceRate, int blockSize)
{
    release();

    const auto device = juce::roundToInt (deviceRate), internal = juce::roundToInt (internalRate);
    internalBlockSize = blockSize;

    if (device == internal || device <= 0)
        return;

    deviceFramesPerInternal = static_cast<double> (device) / internal;
    internalBlockSize = juce::roundToInt (static_cast<double> (blockSize) * internal / device + 0.5);
    work.resize (static_cast<size_t> (internalBlockSize));

    toInternal.emplace (device, internal, blockSize, StreamResampler::Method::polyphase);
    toDevice.emplace (internal, device, internalBlockSize, StreamResampler::Method::polyphase);
    reset();
}

void ChannelResampler::release()
{
    toInternal.reset();
    toDevice.reset();
}

void ChannelResampler::reset() noexcept
{
    if (! isActive())
        return;

    // The host's block must come back full even when both conversions are as far behind as they get.
    const auto inputShortfall = static_cast<int> (std::ceil (toInternal->getShortfall() * deviceFramesPerInternal));
    toInternal->reset();
    toDevice->reset (inputShortfall + toDevice->getShortfall());
}

std::span<float> ChannelResampler::getInputBlock (juce::AudioBuffer<float>& host) noexcept
{
    if (! isActive())
        return { host.getWritePointer (hostChannel), static_cast<size_t> (host.getNumSamples()) };

    toInternal->write (host.getReadPointer (hostChannel), host.getNumSamples());
    return { work.data(), static_cast<size_t> (toInternal->read (work.data(), internalBlockSize)) };
}

std::span<float> ChannelResampler::putOutputBlock (juce::AudioBuffer<float>& host,
                                                   std::span<const float> samples) noexcept
{
    jassert (std::ssize (samples) <= (isActive() ? internalBlockSize : host.getNumSamples()));

    const std::span block (isActive() ? work.data() : host.getWritePointer (hostChannel), samples.size());

    if (block.data() != samples.data())
        std::ranges::copy (samples, block.begin());

    return block;
}

void ChannelResampler::resampleOutputBlock (juce::AudioBuffer<float>& host, int count) noexcept
{
    if (! isActive())
        return;

    toDevice->write (work.data(), count);
    toDevice->read (host.getWritePointer (hostChannel), host.getNumSamples());
}

} // namespace cmn
