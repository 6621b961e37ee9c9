#pragma once

#include "dsp/FftImpl.h"
#include "dsp/WideVectors.h"

#include <array>
#include <span>

namespace cmn
{

/** One stretch of an FftConvolver's impulse, cut into equal partitions and convolved by overlap-save.

    The input is gathered in blocks of one partition. A block's output is the sum of every partition's
    spectrum times the spectrum of the block that came so many blocks earlier. Only the first partition
    needs the block itself, so the other products are summed bit by bit while it fills.

    Only the constructor allocates; one thread at a time.
*/
class ConvolverStage
{
public:
    /** The impulse must not be empty; the partition size is a power of two. */
    ConvolverStage (std::span<const float> impulse, size_t partitionSize);

    /** Where in its block the next sample will go. */
    size_t getPosition() const noexcept { return fill == blockSize ? 0 : fill; }
    size_t getSpace() const noexcept { return blockSize - getPosition(); }
    bool isFull() const noexcept { return fill == blockSize; }

    /** Appends at most getSpace() samples. After a full block it starts the next. */
    void write (const float* input, size_t count) noexcept;

    /** Computes the block's output, as far as its input has been written. */
    void convolve() noexcept;

    /** One block, as the last convolve left it. */
    const float* getOutput() const noexcept { return outputWindow.data() + blockSize; }

private:
    struct SplitComplex
    {
        explicit SplitComplex (size_t numBins) : real (numBins), imaginary (numBins) {}

        void clear() noexcept;
        void addProduct (const SplitComplex&, const SplitComplex&) noexcept;

        std::vector<float> real, imaginary;
    };

    void startBlock() noexcept;
    void sumEarlierBlocks (size_t endPartition) noexcept;

    const size_t blockSize;
    FftImpl fft;

    std::vector<SplitComplex> impulseSpectra;
    std::vector<SplitComplex> inputSpectra; // a ring: the current block at newest, earlier ones after it
    SplitComplex earlierBlocks, sum;
    std::vector<float> inputWindow, outputWindow; // the previous block, then the current one

    size_t fill = 0, newest = 0, nextPartition = 1;
};

/** The first taps of an impulse, convolved sample by sample in the time domain. With them an FftConvolver's
    partitions may all come one block late, so that each transforms only a full block. */
class DirectStage
{
public:
    /** The taps, and the longest call. */
    static constexpr size_t length = 64;

    /** Takes at most length taps. The wide form, which needs AVX2, gives the same samples as the narrow one. */
    explicit DirectStage (std::span<const float> impulse, bool sumsWide = runsWideVectors()) noexcept;

    /** The output may be the input. */
    void process (const float* input, float* output, size_t count) noexcept;

    /** A copy of the last call's input, until the next call. */
    const float* getInput() const noexcept { return line.data() + length - 1; }

private:
    /** Outputs summed side by side: each tap's weight is loaded once for all of them. */
    static constexpr size_t lanes = 32;

    template <typename Lanes>
    void sum (float* output, size_t count) const noexcept;
    void sumNarrow (float* output, size_t count) const noexcept;
    void sumWide (float* output, size_t count) const noexcept;

    bool isWide;
    size_t lastCount = 0;

    std::array<float, length> reversed {};

    /** The length - 1 inputs before the last call, then its own, then room for the lanes that run past its end. */
    std::array<float, 2 * length + lanes> line {};
};

} // namespace cmn
