#pragma once

#include <memory>
#include <span>
#include <vector>

namespace cmn
{

/** The polyphase table of a windowed-sinc low-pass. It never changes, so any threads may share one. */
class ResamplerKernel
{
public:
    struct Design
    {
        double cutoff; // 1.0 is half the input rate
        int taps;      // on each side of the output instant
        int phases;    // output instants between two input frames
    };

    /** The table that another resampler already holds, if its cut-off is within 0.1 %, or else a new one.
        Any thread but the audio thread.
    */
    static std::shared_ptr<const ResamplerKernel> getShared (const Design&);

    explicit ResamplerKernel (const Design&);

    /** A row's weights are stored in whole vectors of this many, the oldest padded with zeros. */
    static constexpr int lanes = 8;

    /** The weights of 2 x taps frames, oldest first, for the instant phase / phases after frame taps - 1. */
    std::span<const float> getRow (int phase) const noexcept
    {
        return getPaddedRow (phase).last (static_cast<size_t> (2 * design.taps));
    }

    /** The same row led by zero weights for the frames before it, getRowLength() in all. */
    std::span<const float> getPaddedRow (int phase) const noexcept
    {
        const auto length = static_cast<size_t> (rowLength);
        return std::span (coefficients).subspan (static_cast<size_t> (phase) * length, length);
    }

    /** 2 x taps rounded up to a whole number of lanes. */
    int getRowLength() const noexcept { return rowLength; }

    const Design design;

private:
    int rowLength;
    std::vector<float> coefficients;
};

} // namespace cmn
