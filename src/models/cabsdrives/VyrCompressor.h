#pragma once

#include "models/GlidingEffect.h"
#include "models/cabsdrives/Follower.h"

namespace vyr
{

/** A sustaining pedal compressor. Sense lowers the threshold and raises the ratio together, and the gain is made up
    so that firm playing stays as loud as it was. */
class VyrCompressor final : public GlidingEffect
{
public:
    explicit VyrCompressor (double initialSampleRate);

private:
    void reset() override;
    void applyKnobs() noexcept override;
    void render (std::span<float> samples, std::span<float>) noexcept override;

    double getGainFor (double envelope) const noexcept;

    double threshold = 1.0, slope = 0.0, outputGain = 1.0;
    Follower peaks, smoothing;
};

} // namespace vyr
