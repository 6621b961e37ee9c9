#pragma once

#include "dsp/StretchEngine.h"

#include <algorithm>

namespace tmstr
{

/** One channel's buffers, spectra and transform; private to the engine's sources. */
struct StretchEngine::ChannelState
{
    ChannelState (size_t length, size_t outputCapacity, size_t fftSize)
        : input (std::make_unique<cmn::RingBuffer> ((int) length)),
          output (std::make_unique<cmn::RingBuffer> ((int) std::max (outputCapacity, length))),
          magnitude (length / 2 + 1),
          phase (length / 2 + 1),
          prevPhase (length / 2 + 1),
          phaseError (length / 2 + 1),
          lastOutPhase (length / 2 + 1),
          keptMagnitude (length / 2 + 1),
          keptPhase (length / 2 + 1),
          accumulator (length),
          windowSum (length),
          frame (length),
          raw (length),
          fftBuffer (length)
    {
        fft.init (fftSize);
    }

    std::unique_ptr<cmn::RingBuffer> input, output;
    std::vector<float> magnitude, phase, prevPhase, phaseError, lastOutPhase;
    std::vector<float> keptMagnitude, keptPhase; // of a frame cut off before an attack

    std::vector<float> accumulator;
    size_t accumulatorFill = 0;
    std::vector<float> windowSum, frame, raw, fftBuffer;
    bool passThrough = true;
    size_t prevOutputHop = 0, chunkCount = 0;
    cmn::FftImpl fft;
};

} // namespace tmstr
