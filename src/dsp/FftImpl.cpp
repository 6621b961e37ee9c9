#include "dsp/FftImpl.h"

#include "dsp/PfFFT.h"

#include <cmath>

namespace cmn
{

FftImpl::FftImpl() : calc (std::make_unique<PfFFT>()) {}

void FftImpl::init (size_t newSize)
{
    size = newSize;
    calc->init (size);
    realScratch.resize (getNumBins());
    imaginaryScratch.resize (getNumBins());
}

void FftImpl::forward (const float* input, float* real, float* imaginary) noexcept
{
    calc->forward (input, real, imaginary);
}

void FftImpl::inverse (const float* real, const float* imaginary, float* output, bool scale) noexcept
{
    calc->inverse (real, imaginary, output, scale);
}

void FftImpl::forwardInOwnOrder (const float* input, float* real, float* imaginary) noexcept
{
    calc->forwardInOwnOrder (input, real, imaginary);
}

void FftImpl::inverseInOwnOrder (const float* real, const float* imaginary, float* output, bool scale) noexcept
{
    calc->inverseInOwnOrder (real, imaginary, output, scale);
}

void FftImpl::forwardPolar (const float* input, float* magnitude, float* phase) noexcept
{
    forward (input, realScratch.data(), imaginaryScratch.data());

    for (size_t k = 0; k < getNumBins(); ++k)
    {
        const auto real = realScratch[k], imaginary = imaginaryScratch[k];
        magnitude[k] = std::sqrt (real * real + imaginary * imaginary);
        phase[k] = std::atan2 (imaginary, real);
    }
}

void FftImpl::inversePolar (const float* magnitude, const float* phase, float* output) noexcept
{
    for (size_t k = 0; k < getNumBins(); ++k)
    {
        const auto length = magnitude[k], angle = phase[k];
        realScratch[k] = length * std::cos (angle);
        imaginaryScratch[k] = length * std::sin (angle);
    }

    inverse (realScratch.data(), imaginaryScratch.data(), output, false);
}

} // namespace cmn
