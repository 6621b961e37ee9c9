#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace cmn
{

/** A Fourier transform of N real samples into N / 2 + 1 bins, and back.

    Bin k lies at k x sample rate / N. The first and the last bin have no imaginary part. Arrays need no
    alignment. Only init allocates; one thread at a time.
*/
class FftImpl
{
public:
    /** The library that does the arithmetic. */
    class FFTCalc
    {
    public:
        virtual ~FFTCalc() = default;

        virtual void init (size_t size) = 0;
        virtual void forward (const float* input, float* real, float* imaginary) noexcept = 0;
        virtual void inverse (const float* real, const float* imaginary, float* output, bool scale) noexcept = 0;

        /** By default in order. */
        virtual void forwardInOwnOrder (const float* input, float* real, float* imaginary) noexcept
        {
            forward (input, real, imaginary);
        }

        virtual void inverseInOwnOrder (const float* real, const float* imaginary, float* output, bool scale) noexcept
        {
            inverse (real, imaginary, output, scale);
        }
    };

    static constexpr size_t smallestSize = 32;

    FftImpl();

    /** Takes a power of two of at least smallestSize, or 0 to release the buffers. */
    void init (size_t newSize);

    size_t getSize() const noexcept { return size; }
    size_t getNumBins() const noexcept { return size / 2 + 1; }

    /** Unscaled: a cosine of amplitude 1 gives N / 2. */
    void forward (const float* input, float* real, float* imaginary) noexcept;

    /** Undoes forward when scale is set; otherwise the output is N times too large. */
    void inverse (const float* real, const float* imaginary, float* output, bool scale) noexcept;

    /** The same bins in an order of the library's own, the same for every transform of one size, with the first
        and the last bin in their places. Products of spectra need no more, and the library saves reordering them. */
    void forwardInOwnOrder (const float* input, float* real, float* imaginary) noexcept;

    /** Undoes forwardInOwnOrder. */
    void inverseInOwnOrder (const float* real, const float* imaginary, float* output, bool scale) noexcept;

    void forwardPolar (const float* input, float* magnitude, float* phase) noexcept;

    /** Unscaled: after forwardPolar it gives N times the input. */
    void inversePolar (const float* magnitude, const float* phase, float* output) noexcept;

private:
    std::unique_ptr<FFTCalc> calc;
    size_t size = 0;
    std::vector<float> realScratch, imaginaryScratch;
};

} // namespace cmn
