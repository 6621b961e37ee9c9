#pragma once

#include "dsp/FftImpl.h"

#include <span>

namespace cmn
{

/** Finds the fundamental and the level of one frame by the McLeod pitch method: the period is the first
    of the normalised square difference function's peaks that comes close to its highest.

    The lowest frequency it can show is the sample rate / 2047. Only the constructor allocates; one thread
    at a time.
*/
class PitchCalculator
{
public:
    static constexpr size_t frameSize = 4096;
    using Frame = std::span<const float, frameSize>;

    struct Pitch
    {
        float frequency; // 0 when the frame has no period
        float level;     // -120 to 0, on the tuner's own scale: 40 log10 (100 x windowed RMS)
    };

    explicit PitchCalculator (float sampleRate);

    Pitch getPitch (Frame) noexcept;

private:
    float measureLevel (Frame) const noexcept;
    void autocorrelate() noexcept;
    void computeNsdf (Frame) noexcept;
    void findKeyMaxima() noexcept;
    size_t choosePeriod() const noexcept;
    float interpolatePeak (size_t lag) const noexcept;

    float sampleRate;
    FftImpl fft;
    std::vector<float> window, padded, real, imaginary, correlation;
    std::vector<float> nsdf; // by lag
    std::vector<size_t> keyMaxima;
};

} // namespace cmn
