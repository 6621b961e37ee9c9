#pragma once

#include "models/RampedValues.h"
#include "models/timefx/Diffuser.h"
#include "models/timefx/LossyLines.h"

namespace vyr
{

/** One sample of each channel. */
struct StereoFrame
{
    float left, right;
};

/** The tail of the rooms and the plate: a diffuser for each channel, then sixteen lines that each feed all the others.
    Its two outputs are uncorrelated, and each has the energy of the input. */
class FeedbackNetwork
{
public:
    struct Voicing
    {
        double shortestMs, longestMs;
        double diffuserMs, diffusion;
        double turnsASecond;
    };

    /** Allocates and clears. */
    void reset (const Voicing&, double sampleRate);

    /** Ramps to the new decay over the given number of samples; at once for 0. */
    void setDecay (const Decay&, size_t rampLength) noexcept;

    /** The first half of the way, where a room takes its early reflections: a block of each channel, in place. */
    void diffuse (std::span<float> left, std::span<float> right) noexcept;

    /** Replaces a block of each channel, diffused, by the tail that it feeds. */
    void circulate (std::span<float> left, std::span<float> right) noexcept;

private:
    static constexpr size_t numLines = 16;

    /** One frame through the loop, in circulate()'s own code. */
    [[gnu::always_inline]] inline StereoFrame circulateFrame (StereoFrame diffused) noexcept;

    std::array<Diffuser, 2> diffusers;
    LossyLines<numLines> lines;
    double meanSeconds = 0.0;
    RampedValues<1> inputGain;
};

} // namespace vyr
