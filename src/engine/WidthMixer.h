#pragma once

#include "models/ParameterRamp.h"

#include <array>
#include <cstdint>
#include <random>

namespace vyr
{

/** The splitter's last stage: it widens or narrows the sum by bending and slightly delaying its side signal. */
class WidthMixer
{
public:
    /** The width that leaves the signal as it is. */
    static constexpr float neutralWidth = 0.5f;

    WidthMixer() noexcept { setWidth (neutralWidth); }

    /** Any thread; 0..1. */
    void setWidth (float newWidth) noexcept;

    /** While no audio runs. */
    void setSampleRate (double newSampleRate) noexcept;

    /** Audio thread, in place. */
    void process (float* left, float* right, int numSamples) noexcept;

private:
    double addNoiseFloor (double sample) noexcept;
    double delaySide (double side, double delay) noexcept;
    float dither (double sample, double& previousDither) noexcept;

    static constexpr size_t delayLength = 2048;

    /** In samples, a ramp's worth of them under 1 ms at the lowest rate. */
    static constexpr int delayRampLength = 32;

    ParameterRamp width;
    double sampleRate = 44100.0;

    /** The side's delay in samples, and its way to where the width will be at the end of the ramp under way. */
    double sideDelay = 0.0, delayTarget = 0.0, delayStep = 0.0;
    int delayRampLeft = 0;

    /** Written twice over and backwards, so that reading never wraps. */
    std::array<double, 2 * delayLength + 3> delayLine {};
    size_t writePos = delayLength;

    std::uint32_t noiseCounter = 0;
    std::minstd_rand random;
    double ditherL = 0.0;
    double ditherR = 0.0;
};

} // namespace vyr
