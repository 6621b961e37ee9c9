#include "dsp/ConvolverStage.h"

#include "dsp/WideVectors.h"

#include <algorithm>
#include <cstring>

namespace cmn
{

void ConvolverStage::SplitComplex::clear() noexcept
{
    std::ranges::fill (real, 0.0f);
    std::ranges::fill (imaginary, 0.0f);
}

void ConvolverStage::SplitComplex::addProduct (const SplitComplex& a, const SplitComplex& b) noexcept
{
    // The compiler only vectorises this when it knows that the sums overlap nothing else.
    const auto accumulate = [&] (float* __restrict sumReal, float* __restrict sumImaginary)
    {
        for (size_t k = 0; k < real.size(); ++k)
        {
            sumReal[k] += a.real[k] * b.real[k] - a.imaginary[k] * b.imaginary[k];
            sumImaginary[k] += a.real[k] * b.imaginary[k] + a.imaginary[k] * b.real[k];
        }
    };

    accumulate (real.data(), imaginary.data());
}

ConvolverStage::ConvolverStage (std::span<const float> impulse, size_t partitionSize)
    : blockSize (partitionSize),
      earlierBlocks (blockSize + 1),
      sum (blockSize + 1),
      inputWindow (2 * blockSize),
      outputWindow (2 * blockSize)
{
    fft.init (2 * blockSize);

    for (size_t start = 0; start < impulse.size(); start += blockSize)
    {
        std::vector<float> padded (fft.getSize());
        std::copy_n (impulse.data() + start, std::min (blockSize, impulse.size() - start), padded.begin());

        auto& spectrum = impulseSpectra.emplace_back (fft.getNumBins());
        fft.forwardInOwnOrder (padded.data(), spectrum.real.data(), spectrum.imaginary.data());
    }

    inputSpectra.assign (impulseSpectra.size(), SplitComplex (fft.getNumBins()));
}

void ConvolverStage::write (const float* input, size_t count) noexcept
{
    if (isFull())
        startBlock();

    std::copy_n (input, count, inputWindow.data() + blockSize + fill);
    fill += count;
    sumEarlierBlocks (impulseSpectra.size() * fill / blockSize);
}

void ConvolverStage::convolve() noexcept
{
    auto& current = inputSpectra[newest];
    fft.forwardInOwnOrder (inputWindow.data(), current.real.data(), current.imaginary.data());

    sumEarlierBlocks (impulseSpectra.size());
    sum = earlierBlocks;
    sum.addProduct (impulseSpectra.front(), current);

    fft.inverseInOwnOrder (sum.real.data(), sum.imaginary.data(), outputWindow.data(), true);
}

void ConvolverStage::startBlock() noexcept
{
    auto* const currentBlock = inputWindow.data() + blockSize;
    std::copy_n (currentBlock, blockSize, inputWindow.data());
    std::fill_n (currentBlock, blockSize, 0.0f);

    fill = 0;
    newest = (newest == 0 ? inputSpectra.size() : newest) - 1;
    nextPartition = 1;
    earlierBlocks.clear();
}

VORDA_WIDE_VECTORS void ConvolverStage::sumEarlierBlocks (size_t endPartition) noexcept
{
    const auto ringSize = inputSpectra.size();

    for (; nextPartition < endPartition; ++nextPartition)
    {
        const auto slot = newest + nextPartition;
        earlierBlocks.addProduct (impulseSpectra[nextPartition],
                                  inputSpectra[slot < ringSize ? slot : slot - ringSize]);
    }
}

DirectStage::DirectStage (std::span<const float> impulse, bool sumsWide) noexcept : isWide (sumsWide)
{
    std::copy_n (impulse.begin(), std::min (length, impulse.size()), reversed.rbegin());
}

void DirectStage::process (const float* input, float* output, size_t count) noexcept
{
    std::memmove (line.data(), line.data() + lastCount, (length - 1) * sizeof (float));
    std::copy_n (input, count, line.data() + length - 1);
    lastCount = count;

    if (isWide)
        sumWide (output, count);
    else
        sumNarrow (output, count);
}

template <typename Lanes>
[[gnu::always_inline]] inline void DirectStage::sum (float* output, size_t count) const noexcept
{
    constexpr auto width = sizeof (Lanes) / sizeof (float);
    constexpr auto numVectors = lanes / width;

    // Each output sums its products from the oldest input to the newest, in either width.
    for (size_t start = 0; start < count; start += lanes)
    {
        std::array<Lanes, numVectors> sums {};

#pragma GCC unroll 4
        for (size_t tap = 0; tap < length; ++tap)
        {
            for (size_t v = 0; v < numVectors; ++v)
            {
                Lanes inputs;
                std::memcpy (&inputs, line.data() + start + tap + v * width, sizeof (Lanes));
                sums[v] += reversed[tap] * inputs;
            }
        }

        std::array<float, lanes> outputs;
        std::memcpy (outputs.data(), sums.data(), sizeof (outputs));
        std::copy_n (outputs.data(), std::min (lanes, count - start), output + start);
    }
}

void DirectStage::sumNarrow (float* output, size_t count) const noexcept
{
    typedef float Lanes __attribute__ ((vector_size (4 * sizeof (float))));
    sum<Lanes> (output, count);
}

VORDA_WIDE_VECTORS_ONLY void DirectStage::sumWide (float* output, size_t count) const noexcept
{
    typedef float Lanes __attribute__ ((vector_size (8 * sizeof (float))));
    sum<Lanes> (output, count);
}

} // namespace cmn
