#include "dsp/WaveShaper.h"

namespace cmn
{
namespace
{
/** Longer blocks are shaped piece by piece, so that no block is too long for the buffers. */
constexpr auto pieceLength = 128;

/** Rises quickly at first, and reaches 0.98 at full drive. */
float amountFor (float drive)
{
    return 1.0f - std::exp (-4.0f * (drive + 0.00001f));
}
} // namespace

WaveShaper::WaveShaper (float sampleRate, Oversampling oversampling)
    : factor (static_cast<int> (oversampling)),
      state (sampleRate * static_cast<float> (factor)),
      oversampled (static_cast<size_t> (pieceLength * factor)),
      downsampler (factor, 1, pieceLength * factor, StreamResampler::Method::library)
{
    downsampler.reset (downsampler.getShortfall());
}

void WaveShaper::process (float* samples, int count, ShaperCurve curve, juce::SmoothedValue<float>& drive,
                          bool driveEnabled) noexcept
{
    for (auto done = 0; done < count; done += pieceLength)
    {
        const auto length = std::min (pieceLength, count - done);
        const auto piece = upsample (samples + done, length);
        shape (piece, curve, drive, driveEnabled);
        downsampler.write (piece.data(), length * factor);
        downsampler.read (samples + done, length);
    }
}

void WaveShaper::process (float* samples, int count, ShaperCurve curve, float fixedDrive, bool driveEnabled) noexcept
{
    juce::SmoothedValue<float> drive (fixedDrive);
    process (samples, count, curve, drive, driveEnabled);
}

/** Linear interpolation. libsamplerate's own reads before its input when a block has just one sample. */
std::span<float> WaveShaper::upsample (const float* samples, int count) noexcept
{
    const auto stepSize = 1.0f / static_cast<float> (factor);
    auto output = oversampled.begin();

    for (const auto input : std::span (samples, static_cast<size_t> (count)))
    {
        for (auto stepsToGo = factor - 1; stepsToGo >= 0; --stepsToGo)
            *output++ = input + (previousInput - input) * stepSize * static_cast<float> (stepsToGo);

        previousInput = input;
    }

    return { oversampled.begin(), output };
}

void WaveShaper::shape (std::span<float> samples, ShaperCurve curve, juce::SmoothedValue<float>& drive,
                        bool driveEnabled) noexcept
{
    const auto atUnityGain = curve == ShaperCurve::drivenLimiter && ! driveEnabled;

    const auto apply = [&] (std::span<float> stretch, float driveValue)
    { applyShaperCurve (curve, atUnityGain ? 0.0f : amountFor (driveValue), stretch, state); };

    if (curve != ShaperCurve::railLimiter)
        for (; drive.isSmoothing() && ! samples.empty(); samples = samples.subspan (1))
            apply (samples.first (1), drive.getNextValue());

    apply (samples, drive.getTargetValue());
}

} // namespace cmn
