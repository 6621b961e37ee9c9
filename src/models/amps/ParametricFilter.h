#pragma once

#include "models/FilterSections.h"

#include <juce_core/juce_core.h>

#include <span>

namespace vyr
{

/** A mono filter with one of ten responses. It passes the signal unchanged until it is prepared or a setting changes,
    and every change restarts it from rest.

    process() and isNeutral() run on the audio thread, everything else on one other. The audio thread waits at most for
    finished coefficients to be copied.
*/
class ParametricFilter
{
public:
    enum class Type
    {
        firstOrderLowPass,
        firstOrderHighPass,
        lowPass,
        highPass,
        bandPass,
        notch,
        peak,
        lowShelf,
        highShelf,
        allPass
    };

    /** Only the band-pass and the peak use Q, and only the peak and the shelves the gain. */
    ParametricFilter (Type, float frequencyHz, float quality = 0.7f, float gainDb = 0.0f) noexcept;

    void prepare (double newSampleRate) noexcept;

    // Setting a value again changes nothing.
    void setFrequency (float frequencyHz) noexcept { setFrequencyAndGain (frequencyHz, gain); }
    void setGain (float gainDb) noexcept { setFrequencyAndGain (frequency, gainDb); }
    void setFrequencyAndGain (float frequencyHz, float gainDb) noexcept;
    void setQ (float quality) noexcept;

    /** True for a peak or a shelf at 0 dB, which need not be run. */
    bool isNeutral() const noexcept;

    void process (float* samples, int numSamples) noexcept;

    /** What process() on each filter that is not neutral does, in their order, but in one pass, so that a filter's
        memory waits less for the one before it. Audio thread. */
    static void processInSeries (std::span<ParametricFilter> filters, float* samples, int numSamples) noexcept;

    /** The most filters that processInSeries() takes. */
    static constexpr size_t maxInSeries = 5;

private:
    FilterSection<2> design() const noexcept;
    void updateCoefficients() noexcept;

    const Type type;
    float frequency, q;
    std::atomic<float> gain;
    double sampleRate = 44100.0;

    juce::CriticalSection lock;
    FilterSection<2> section;
};

} // namespace vyr
