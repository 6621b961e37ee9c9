#include "dsp/PfFFT.h"

#include <pffft.h>

#include <algorithm>
#include <bit>
#include <cassert>
#include <new>

namespace cmn
{
namespace
{
constexpr std::align_val_t alignment { 64 };

/** The first and the last bin are both real, so PFFFT packs the last into the first's imaginary slot. */
constexpr size_t lastBinSlot = 1;

/** In its own order PFFFT keeps bins in groups of one vector of real parts, then one of imaginary parts, the last
    bin in the first's imaginary slot still. Built without its vectors, it keeps them in order. */
constexpr size_t groupSize = 4;
const bool keepsGroups = pffft_simd_size() == groupSize;
} // namespace

void PfFFT::Deleter::operator() (PFFFT_Setup* setupToFree) const noexcept
{
    pffft_destroy_setup (setupToFree);
}

void PfFFT::Deleter::operator() (float* floats) const noexcept
{
    ::operator delete[] (floats, alignment);
}

void PfFFT::init (size_t newSize)
{
    assert (newSize == 0 || (newSize >= FftImpl::smallestSize && std::has_single_bit (newSize)));

    if (newSize == size)
        return;

    size = newSize;
    setup.reset (size > 0 ? pffft_new_setup (static_cast<int> (size), PFFFT_REAL) : nullptr);

    for (auto* buffer : { &samples, &spectrum, &work })
        buffer->reset (size > 0 ? new (alignment) float[size]() : nullptr);
}

void PfFFT::forward (const float* input, float* real, float* imaginary) noexcept
{
    const auto half = size / 2;
    std::copy_n (input, size, samples.get());
    pffft_transform_ordered (setup.get(), samples.get(), spectrum.get(), work.get(), PFFFT_FORWARD);

    for (size_t k = 0; k < half; ++k)
    {
        real[k] = spectrum[2 * k];
        imaginary[k] = spectrum[2 * k + 1];
    }

    real[half] = spectrum[lastBinSlot];
    imaginary[0] = imaginary[half] = 0.0f;
}

void PfFFT::inverse (const float* real, const float* imaginary, float* output, bool scale) noexcept
{
    const auto half = size / 2;

    for (size_t k = 0; k < half; ++k)
    {
        spectrum[2 * k] = real[k];
        spectrum[2 * k + 1] = imaginary[k];
    }

    spectrum[lastBinSlot] = real[half];
    pffft_transform_ordered (setup.get(), spectrum.get(), samples.get(), work.get(), PFFFT_BACKWARD);

    scaleInto (output, scale);
}

void PfFFT::forwardInOwnOrder (const float* input, float* real, float* imaginary) noexcept
{
    if (! keepsGroups)
        return forward (input, real, imaginary);

    const auto half = size / 2;
    std::copy_n (input, size, samples.get());
    pffft_transform (setup.get(), samples.get(), spectrum.get(), work.get(), PFFFT_FORWARD);

    for (size_t group = 0; group < half; group += groupSize)
    {
        std::copy_n (spectrum.get() + 2 * group, groupSize, real + group);
        std::copy_n (spectrum.get() + 2 * group + groupSize, groupSize, imaginary + group);
    }

    real[half] = imaginary[0];
    imaginary[0] = imaginary[half] = 0.0f;
}

void PfFFT::inverseInOwnOrder (const float* real, const float* imaginary, float* output, bool scale) noexcept
{
    if (! keepsGroups)
        return inverse (real, imaginary, output, scale);

    const auto half = size / 2;

    for (size_t group = 0; group < half; group += groupSize)
    {
        std::copy_n (real + group, groupSize, spectrum.get() + 2 * group);
        std::copy_n (imaginary + group, groupSize, spectrum.get() + 2 * group + groupSize);
    }

    spectrum[groupSize] = real[half];
    pffft_transform (setup.get(), spectrum.get(), samples.get(), work.get(), PFFFT_BACKWARD);
    scaleInto (output, scale);
}

void PfFFT::scaleInto (float* output, bool scale) const noexcept
{
    const auto factor = scale ? 1.0f / static_cast<float> (size) : 1.0f;
    std::transform (samples.get(), samples.get() + size, output, [factor] (float sample) { return sample * factor; });
}

} // namespace cmn
