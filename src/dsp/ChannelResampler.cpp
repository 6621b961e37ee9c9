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

    // Each way delays by whole frames of the host, so that the host can make up for the delay exactly.
    constexpr auto method = StreamResampler::Method::polyphase;
    toInternal.emplace (device, internal, blockSize, method);
    toDevice.emplace (internal, device, internalBlockSize, method, StreamResampler::Delay::wholeOutputFrames);
    latency = findLatency (blockSize);
    reset();
}

int ChannelResampler::findLatency (int blockSize)
{
    reset();

    if (const auto in = toInternal->getDelay(), out = toDevice->getDelay(); in.has_value() && out.has_value())
        return juce::roundToInt (*in + *out * deviceFramesPerInternal);

    // The library's filter has a delay of its own, which an impulse shows.
    const auto longest = juce::roundToInt (deviceFramesPerInternal * 4096.0);
    std::vector<float> response, block (static_cast<size_t> (blockSize));
    block.front() = 1.0f;

    while (std::ssize (response) < longest)
    {
        toInternal->write (block.data(), blockSize);
        toDevice->write (work.data(), toInternal->read (work.data(), internalBlockSize));
        toDevice->read (block.data(), blockSize);
        response.insert (response.end(), block.begin(), block.end());
        std::ranges::fill (block, 0.0f);
    }

    const auto peak = std::ranges::max_element (response, {}, [] (float sample) { return std::abs (sample); });
    return static_cast<int> (peak - response.begin());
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

void ChannelResampler::resampleOutputBlock (juce::AudioBuffer<float>& host, int count,
                                            ChannelResampler& partner) noexcept
{
    if (! isActive() || ! partner.isActive())
    {
        resampleOutputBlock (host, count);
        partner.resampleOutputBlock (host, count);
        return;
    }

    toDevice->write (*partner.toDevice, work.data(), partner.work.data(), count);
    toDevice->read (host.getWritePointer (hostChannel), host.getNumSamples());
    partner.toDevice->read (host.getWritePointer (partner.hostChannel), host.getNumSamples());
}

} // namespace cmn
