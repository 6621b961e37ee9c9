#pragma once

#include "models/GlidingEffect.h"
#include "models/RampedValues.h"
#include "models/cabsdrives/Follower.h"

#include <optional>

namespace vyr
{

/** A sustaining pedal compressor. Sense lowers the threshold and raises the ratio together, and the gain is made up
    so that playing of the usual strength stays as loud as it was. The pick's attack passes before the gain comes
    down. Both sides take the same gain. */
class VyrCompressor final : public GlidingEffect
{
public:
    explicit VyrCompressor (double initialSampleRate);

private:
    void reset() override;
    void applyKnobs() noexcept override;
    void render (std::span<float> left, std::span<float> right) noexcept override;

    static double getReductionDb (double peak, double threshold, double slope) noexcept;

    /** The threshold, the slope of the reduction above it, and the output gain, along their way between tunings. */
    enum Tuned
    {
        threshold,
        slope,
        outputGain
    };

    RampedValues<3, double> tuning;
    double senseThreshold = 1.0, senseSlope = 0.0, makeUpGain = 1.0;
    std::optional<double> tunedSense;
    Follower envelope;
    double attackShare = 1.0, releaseShare = 1.0, reductionDb = 0.0;
};

} // namespace vyr
