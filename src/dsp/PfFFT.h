#pragma once

#include "dsp/FftImpl.h"

struct PFFFT_Setup;

namespace cmn
{

/** Runs FftImpl's transforms on PFFFT, copying through the aligned buffers that its vector code needs. */
class PfFFT final : public FftImpl::FFTCalc
{
public:
    void init (size_t newSize) override;
    void forward (const float* input, float* real, float* imaginary) noexcept override;
    void inverse (const float* real, const float* imaginary, float* output, bool scale) noexcept override;
    void forwardInOwnOrder (const float* input, float* real, float* imaginary) noexcept override;
    void inverseInOwnOrder (const float* real, const float* imaginary, float* output, bool scale) noexcept override;

private:
    struct Deleter
    {
        void operator() (PFFFT_Setup*) const noexcept;
        void operator() (float*) const noexcept;
    };

    using AlignedFloats = std::unique_ptr<float[], Deleter>;

    void scaleInto (float* output, bool scale) const noexcept;

    size_t size = 0;
    std::unique_ptr<PFFFT_Setup, Deleter> setup;
    AlignedFloats samples, spectrum, work;
};

} // namespace cmn
