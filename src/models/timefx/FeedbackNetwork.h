#pragma once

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

    void setDecay (const Decay&) noexcept;

    /** The first half of the way, where a room takes its early reflections. */
    StereoFrame diffuse (StereoFrame x) noexcept
    {
        return { diffusers[0].process (x.left), diffusers[1].process (x.right) };
    }

    StereoFrame circulate (StereoFrame diffused) noexcept;

private:
    static constexpr size_t numLines = 16;

    std::array<Diffuser, 2> diffusers;
    LossyLines<numLines> lines;
    double meanSeconds = 0.0;
    float inputGain = 0.0f;
};

} // namespace vyr
