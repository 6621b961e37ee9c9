#pragma once

#include "dsp/FramesConverted.h"

#include <samplerate.h>

#include <memory>

namespace cmn
{

/** One mono libsamplerate converter, which takes any ratio from 1/256 to 256.
    Only the constructor allocates; one thread at a time.
*/
class AccuracyResampler
{
public:
    /** Takes one of libsamplerate's converter types, such as SRC_SINC_FASTEST. Never give SRC_LINEAR a
        single frame: it reads the one before it.
    */
    explicit AccuracyResampler (int converterType);

    /** The ratio is the output rate over the input rate. A sinc converter produces nothing until it has
        been given half its filter's length. After an error, nothing has been converted.
    */
    FramesConverted process (const float* input, float* output, int inputFrames, double ratio,
                             int outputFrames) noexcept;

    /** Forgets the signal so far. */
    void reset() noexcept;

    /** libsamplerate's code for the last call; 0 when all went well. */
    int getError() const noexcept { return error; }

private:
    int error = 0;
    std::unique_ptr<SRC_STATE, SRC_STATE* (*) (SRC_STATE*)> state;
};

} // namespace cmn
