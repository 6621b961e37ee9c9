#pragma once

#include "dsp/ShaperCurves.h"
#include "dsp/StreamResampler.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace cmn
{

/** Bends one channel through a ShaperCurve at a raised sample rate.

    The filter on the way back down delays the signal by some 20 samples, even without oversampling. Only
    the constructor allocates; one thread at a time.
*/
class WaveShaper
{
public:
    enum class Oversampling
    {
        none = 1,
        twice = 2,
        fourTimes = 4,
        eightTimes = 8,
        twelveTimes = 12
    };

    WaveShaper (float sampleRate, Oversampling);

    /** Shapes in place. The drive runs from 0 to 1, and advances one step for every oversampled sample.
        Without driveEnabled, ShaperCurve::drivenLimiter stays at unity gain; no other curve heeds it.
    */
    void process (float* samples, int count, ShaperCurve, juce::SmoothedValue<float>& drive,
                  bool driveEnabled = true) noexcept;

    /** The same with a drive that stands still. */
    void process (float* samples, int count, ShaperCurve, float fixedDrive, bool driveEnabled = true) noexcept;

    /** Resets the limiters and the envelope. */
    void reset() noexcept { state.reset(); }

private:
    std::span<float> upsample (const float* samples, int count) noexcept;
    void shape (std::span<float>, ShaperCurve, juce::SmoothedValue<float>& drive, bool driveEnabled) noexcept;

    int factor;
    ShaperState state;
    float previousInput = 0.0f;
    std::vector<float> oversampled;
    StreamResampler downsampler;
};

} // namespace cmn
