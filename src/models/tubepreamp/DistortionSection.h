#pragma once

#include "models/tubepreamp/CircuitFilters.h"

namespace vyr
{

/** What the preamp's drive knob controls. The wet signal is clipped in four bands, each for itself, so that low notes
    do not muddy high ones; the dry signal is bent as a whole. Audio thread, once it is built. */
class DistortionSection
{
public:
    explicit DistortionSection (double sampleRate) noexcept;

    /** At 0 both signals stay clean. The clipped bands have faded in by 0.5, and the clean wet signal out by 1. */
    void setDrive (double drive) noexcept;

    double process (double wet, double dry) noexcept;

    /** The wet signal clipped as a whole, with the gain of the hardest-driven band. */
    double clipFullRange (double wet) const noexcept;

private:
    /** Third-order Butterworth halves, whose sum is an all-pass. */
    struct Crossover
    {
        Crossover (double corner, double sampleRate) noexcept;
        std::pair<double, double> split (double x) noexcept { return { low.process (x), high.process (x) }; }

        circuit::ThirdOrder low, high;
    };

    static constexpr size_t numBands = 4;
    std::array<double, numBands> splitIntoBands (double x) noexcept;

    circuit::SecondOrder inputLowPass;
    circuit::FirstOrder inputHighPass, outputLowPass;
    Crossover upper, middle, lower;

    // Turn the phase of a band as the crossovers that it bypasses would.
    circuit::SecondOrder thirdBandAsLower, topBandAsMiddle, topBandAsLower;

    std::array<double, numBands> bandGains {};
    double cleanWeight = 1.0, clippedWeight = 0.0, dryBend = 0.0;
};

} // namespace vyr
