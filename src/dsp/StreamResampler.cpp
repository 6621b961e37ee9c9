#include "dsp/StreamResampler.h"

#include <algorithm>
#include <cmath>

namespace cmn
{
namespace
{
constexpr auto polyphaseTaps = 32;

/** Room beyond one write, in frames of the lower rate, for a reserve and for what a read leaves over. */
constexpr auto spareFrames = 16;
} // namespace

StreamResampler::StreamResampler (int inputRate, int outputRate, int longestWrite, Method method, Delay delayKind)
    : ratio (static_cast<double> (outputRate) / inputRate),
      delay (delayKind),
      waiting (static_cast<size_t> (std::ceil (longestWrite * ratio + spareFrames * std::max (ratio, 1.0))))
{
    if (method == Method::library || ! polyphase.setup (inputRate, outputRate, polyphaseTaps))
        library.emplace (SRC_SINC_FASTEST);

    reset();
}

void StreamResampler::reset (int reserve) noexcept
{
    numWaiting = 0;

    if (library.has_value())
    {
        // The library's filter is full once silence starts to come out.
        constexpr auto silence = 0.0f;
        library->reset();

        for (FramesConverted done { 1, 0 }; done.consumed > 0 && done.produced == 0;)
            done = convert (&silence, 1);
    }
    else
    {
        polyphase.prime (delay == Delay::wholeOutputFrames);
    }

    numWaiting = std::min (reserve, static_cast<int> (waiting.size()));
    std::fill_n (waiting.begin(), numWaiting, 0.0f);
}

int StreamResampler::getShortfall() const noexcept
{
    // The polyphase filter counts in whole numbers and rounds up; the library counts in floating point.
    return library.has_value() ? static_cast<int> (std::ceil (ratio)) + 1 : 0;
}

std::optional<double> StreamResampler::getDelay() const noexcept
{
    return library.has_value() ? std::nullopt : std::optional (polyphase.getDelay());
}

void StreamResampler::write (const float* input, int count) noexcept
{
    numWaiting += convert (input, count).produced;
}

void StreamResampler::write (StreamResampler& partner, const float* input, const float* partnerInput,
                             int count) noexcept
{
    if (library.has_value() || partner.library.has_value() || numWaiting != partner.numWaiting
        || waiting.size() != partner.waiting.size() || ! polyphase.goesInStepWith (partner.polyphase))
    {
        write (input, count);
        partner.write (partnerInput, count);
        return;
    }

    const auto produced =
        polyphase
            .process (partner.polyphase, input, partnerInput, count, waiting.data() + numWaiting,
                      partner.waiting.data() + numWaiting, static_cast<int> (waiting.size()) - numWaiting)
            .produced;
    numWaiting += produced;
    partner.numWaiting += produced;
}

int StreamResampler::read (float* output, int count) noexcept
{
    const auto taken = std::min (count, numWaiting);
    std::copy_n (waiting.begin(), taken, output);
    std::fill (output + taken, output + count, 0.0f);

    std::shift_left (waiting.begin(), waiting.begin() + numWaiting, taken);
    numWaiting -= taken;
    return taken;
}

FramesConverted StreamResampler::convert (const float* input, int count) noexcept
{
    auto* const output = waiting.data() + numWaiting;
    const auto space = static_cast<int> (waiting.size()) - numWaiting;

    return library.has_value() ? library->process (input, output, count, ratio, space)
                               : polyphase.process (input, count, output, space);
}

} // namespace cmn
