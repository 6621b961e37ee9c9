#pragma once

#include "dsp/AccuracyResampler.h"
#include "dsp/FastResampler.h"

#include <optional>

namespace cmn
{

/** Converts the rate of a live mono stream that is written and read in blocks of any lengths.

    It takes every frame that is written and keeps what has not been read yet, so nothing is lost between
    blocks. Output flows from the first frame on, delayed by the filter. Only the constructor allocates;
    one thread at a time.
*/
class StreamResampler
{
public:
    enum class Method
    {
        polyphase, // FastResampler, or libsamplerate for a ratio that it has no kernel for
        library    // libsamplerate's fastest sinc converter
    };

    enum class Delay
    {
        anyLength,
        wholeOutputFrames // for the polyphase filter; the library's is what it is
    };

    /** Only the ratio of the rates counts. Read after every write of up to longestWrite frames. */
    StreamResampler (int inputRate, int outputRate, int longestWrite, Method, Delay = Delay::anyLength);

    /** Returns to silence, with a reserve of silent frames waiting to be read. */
    void reset (int reserve = 0) noexcept;

    /** By how many frames the output can fall behind the input times the ratio. */
    int getShortfall() const noexcept;

    /** How late the signal comes out after a reset, in input frames and without the reserve. Unknown for the
        library. */
    std::optional<double> getDelay() const noexcept;

    void write (const float* input, int count) noexcept;

    /** This one's and a partner's channel, with the same samples as each written on its own. Two that were built
        alike, reset together and always written and read alike share the work of their filter. */
    void write (StreamResampler& partner, const float* input, const float* partnerInput, int count) noexcept;

    /** Takes up to count frames and returns their number. The rest of the output is silenced. */
    int read (float* output, int count) noexcept;

private:
    FramesConverted convert (const float* input, int count) noexcept;

    double ratio;
    Delay delay;
    FastResampler polyphase;
    std::optional<AccuracyResampler> library;

    std::vector<float> waiting;
    int numWaiting = 0;
};

} // namespace cmn
