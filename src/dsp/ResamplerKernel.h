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

    /** The weights of 2 x taps frames, oldest first, for the instant phase / phases after frame taps - 1. */
    std::span<const float> getRow (int phase) const noexcept
    {
        const auto length = static_cast<size_t> (2 * design.taps);
        return std::span (coefficients).subspan (static_cast<size_t> (phase) * length, length);
    }

    const Design design;

private:
    std::vector<float> coefficients;
};

} // namespace cmn
