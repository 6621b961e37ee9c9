#pragma once

#include "dsp/FramesConverted.h"
#include "dsp/ResamplerKernel.h"

#include <array>

namespace cmn
{

/** A mono polyphase sample-rate converter for one fixed ratio of whole rates. Two of them that go in step, as the
    channels of one stream do, can convert together, sharing the work of their filter.
    Only process and prime are real-time safe; one thread at a time.
*/
class FastResampler
{
public:
    /** Sets up with an empty filter: the first output frame is the signal at input frame getTaps() - 1.
        The taps and the cut-off (1.0 is half the rate) refer to the lower of the two rates.

        Fails, leaving no kernel, for a rate of 0, for going down by more than 16, and for a ratio that
        needs more than 1000 phases.
    */
    bool createKernel (int inputRate, int outputRate, int taps, double cutoff);

    /** Sets up for a live stream: 8 to 96 taps, the highest cut-off that suits them, and primed. */
    bool setup (int inputRate, int outputRate, int taps);

    void releaseKernel();

    /** Fills the filter with silence. From here on the first n input frames yield at least n x ratio output
        frames, rounded up, and the signal comes getDelay() input frames late: getTaps(), or with wholeOutputFrames
        a little more, so that the delay is a whole number of output frames.
    */
    void prime (bool wholeOutputFrames = false) noexcept;

    /** The table that it filters with; null without a kernel. */
    const ResamplerKernel* getKernel() const noexcept { return kernel.get(); }

    /** The input frames on each side of an output instant; 0 without a kernel. */
    int getTaps() const noexcept { return kernel != nullptr ? kernel->design.taps : 0; }

    /** In input frames, since the last prime(). */
    double getDelay() const noexcept;

    /** A null input feeds silence, and a null output discards. Without a kernel nothing happens. */
    FramesConverted process (const float* input, int inputFrames, float* output, int outputFrames) noexcept;

    /** Whether the two have the same kernel and have taken and given as many frames since they were primed. */
    bool goesInStepWith (const FastResampler&) const noexcept;

    /** This one's and a partner's channel at once, with the same samples as each on its own: in one pass when they
        go in step, else one after the other, giving this one's count. */
    FramesConverted process (FastResampler& partner, const float* input, const float* partnerInput, int inputFrames,
                             float* output, float* partnerOutput, int outputFrames) noexcept;

private:
    template <size_t channels>
    FramesConverted runAnyRow (const std::array<FastResampler*, channels>&, const std::array<const float*, channels>&,
                               int inputFrames, const std::array<float*, channels>&, int outputFrames) noexcept;

    template <int vectors, size_t channels, bool writes>
    static FramesConverted run (const std::array<FastResampler*, channels>&,
                                const std::array<const float*, channels>& inputs, int inputFrames,
                                const std::array<float*, channels>& outputs, int outputFrames) noexcept;

    std::shared_ptr<const ResamplerKernel> kernel;
    std::vector<float> history; // the input frames taken so far end at historyEnd
    int historyEnd = 0;
    int windowEnd = 0; // where the row of the next output frame ends in the history
    int phase = 0, step = 0;
    int wholeStep = 0, partStep = 0; // the step in input frames and the phases left over
    int delayPhases = 0;             // beyond getTaps()
};

} // namespace cmn
