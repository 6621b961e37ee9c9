#include "dsp/FftConvolver.h"

#include "base/AudioFileLimits.h"

#include <bit>

namespace cmn
{
namespace
{
constexpr auto gainRampSeconds = 0.05;
constexpr auto inaudible = 1.0e-6f;

constexpr size_t smallestPartition = FftImpl::smallestSize / 2;

/** A tail's two transforms fall into a single call, so their size bounds the slowest call. */
constexpr size_t largestTailPartition = 4096;

/** With fewer, a tail's own transforms cost more than its longer partitions save. */
constexpr size_t fewestHeadPartitions = 4;

std::vector<float> convertRate (std::vector<float> samples, double fromRate, double toRate)
{
    if (fromRate == toRate)
        return samples;

    const auto length = juce::roundToInt (static_cast<double> (samples.size()) * toRate / fromRate);

    if (length <= 0)
        return {};

    auto* const channel = samples.data();
    juce::AudioBuffer<float> original (&channel, 1, static_cast<int> (samples.size())), converted (1, length);
    juce::MemoryAudioSource source (original, false);
    juce::ResamplingAudioSource resampler (&source, false, 1);
    resampler.setResamplingRatio (fromRate / toRate);
    resampler.prepareToPlay (length, toRate);
    resampler.getNextAudioBlock (juce::AudioSourceChannelInfo (converted));

    return { converted.getReadPointer (0), converted.getReadPointer (0) + length };
}

std::span<const float> withoutTrailingSilence (std::span<const float> samples)
{
    while (! samples.empty() && std::abs (samples.back()) < inaudible)
        samples = samples.first (samples.size() - 1);

    return samples;
}

/** Each sample costs head / block + length / head products, which is least at their geometric mean. */
size_t chooseHeadLength (size_t impulseLength, size_t blockSize)
{
    const auto ideal = static_cast<size_t> (std::sqrt (2.0 * static_cast<double> (impulseLength * blockSize)));
    const auto headLength = std::min (std::bit_floor (ideal), largestTailPartition);
    return headLength >= fewestHeadPartitions * blockSize ? headLength : impulseLength;
}
} // namespace

void FftConvolver::setImpulse (const float* samples, int length, double sampleRate)
{
    jassert (length >= 0 && sampleRate > 0.0);

    impulse.assign (samples, samples + length);
    impulseRate = sampleRate;
    preparedRate = 0.0;
}

bool FftConvolver::loadImpulse (const void* data, size_t size, juce::AudioFormatManager& formats)
{
    const auto reader = openPlausibleReader (formats, std::make_unique<juce::MemoryInputStream> (data, size, false));

    if (reader == nullptr)
        return false;

    if (reader->lengthInSamples <= 0
        || static_cast<double> (reader->lengthInSamples) > maxImpulseSeconds * reader->sampleRate)
        return false;

    const auto length = static_cast<int> (reader->lengthInSamples);
    std::vector<float> samples (static_cast<size_t> (length));
    auto* const channel = samples.data();

    if (! reader->read (&channel, 1, 0, length)
        || ! std::ranges::all_of (samples, [] (float x) { return std::isfinite (x); }))
        return false;

    setImpulse (channel, length, reader->sampleRate);
    return true;
}

void FftConvolver::prepare (double sampleRate, int blockSize)
{
    if (sampleRate == preparedRate && blockSize == preparedBlockSize)
        return;

    reset();

    if (sampleRate <= 0.0 || blockSize <= 0)
        return;

    preparedRate = sampleRate;
    preparedBlockSize = blockSize;
    outputGain.reset (sampleRate, gainRampSeconds);

    if (! impulse.empty())
        partition (withoutTrailingSilence (convertRate (impulse, impulseRate, sampleRate)),
                   static_cast<size_t> (blockSize));
}

void FftConvolver::reset()
{
    direct.reset();
    head.reset();
    tail.reset();
    preparedRate = 0.0;
}

void FftConvolver::partition (std::span<const float> samples, size_t blockSize)
{
    if (samples.empty())
        return;

    // Calls of a power of two from 64 up fill a partition each, and gain nothing from the direct taps; shorter ones,
    // as from a device at another rate than the engine's, mostly straddle two.
    if (blockSize < DirectStage::length)
    {
        constexpr auto partitionSize = DirectStage::length;
        direct.emplace (samples.first (std::min (partitionSize, samples.size())));

        if (samples.size() <= partitionSize)
            return;

        const auto headLength = chooseHeadLength (samples.size(), partitionSize);
        head.emplace (samples.subspan (partitionSize, headLength - partitionSize), partitionSize);

        if (headLength < samples.size())
            tail.emplace (samples.subspan (headLength), headLength);

        return;
    }

    const auto partitionSize = std::bit_ceil (std::max (blockSize, smallestPartition));
    const auto headLength = chooseHeadLength (samples.size(), partitionSize);
    head.emplace (samples.first (headLength), partitionSize);

    if (headLength < samples.size())
        tail.emplace (samples.subspan (headLength), headLength);
}

void FftConvolver::process (const float* input, float* output, size_t count) noexcept
{
    if (direct.has_value())
    {
        for (size_t done = 0; done < count;)
        {
            const auto piece = std::min (count - done, DirectStage::length);
            convolveLate (input + done, output + done, piece);
            done += piece;
        }
    }
    else if (head.has_value())
    {
        for (size_t done = 0; done < count;)
        {
            const auto piece = std::min (count - done, head->getSpace());
            convolveWithinBlock (input + done, output + done, piece);
            done += piece;
        }
    }
    else
    {
        std::fill_n (output, count, 0.0f);
        return;
    }

    // JUCE's ramp scales a block through a call of its own even by a gain of 1.
    if (outputGain.isSmoothing())
        outputGain.applyGain (output, static_cast<int> (count));
    else if (const auto gain = outputGain.getTargetValue(); gain != 1.0f)
        std::for_each (output, output + count, [gain] (float& x) { x *= gain; });
}

void FftConvolver::convolveWithinBlock (const float* input, float* output, size_t count) noexcept
{
    const auto* const headOutput = head->getOutput() + head->getPosition();
    head->write (input, count);
    head->convolve();

    if (! tail.has_value())
    {
        std::copy_n (headOutput, count, output);
        return;
    }

    // The tail's output is still that of its previous block. Its blocks end where one of the head's does.
    const auto* const tailOutput = tail->getOutput() + tail->getPosition();
    tail->write (input, count);
    juce::FloatVectorOperations::add (output, headOutput, tailOutput, count);

    if (tail->isFull())
        tail->convolve();
}

void FftConvolver::convolveLate (const float* input, float* output, size_t count) noexcept
{
    direct->process (input, output, count);
    const auto* const saved = direct->getInput();

    // Each stage's output is still that of its previous block, which is due now. The tail's blocks end where one of
    // the head's does.
    for (size_t done = 0; done < count && head.has_value();)
    {
        const auto piece = std::min (count - done, head->getSpace());

        for (auto* const stage : { &head, &tail })
        {
            if (! stage->has_value())
                continue;

            auto& late = **stage;
            juce::FloatVectorOperations::add (output + done, late.getOutput() + late.getPosition(), piece);
            late.write (saved + done, piece);

            if (late.isFull())
                late.convolve();
        }

        done += piece;
    }
}

} // namespace cmn
