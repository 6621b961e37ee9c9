#pragma once

#include "models/GlidingEffect.h"
#include "models/cabsdrives/Follower.h"

namespace vyr
{

/** The Noise Reducer: an expander (Soft) or a gate (Hard), with one gain for both channels.

    It is ready to play once constructed, in blocks of any length.
*/
class VyrNoiseReduction final : public GlidingEffect
{
public:
    explicit VyrNoiseReduction (double initialSampleRate);

private:
    void reset() override;
    void applyKnobs() noexcept override;
    void render (std::span<float> left, std::span<float> right) noexcept override;

    double getExpanderGain (double peak) noexcept;
    double getGateGain (double peak) noexcept;

    double threshold = 0.0, hardness = 0.0;
    Follower envelope, expanderGain, gateGain;
    int holdLength = 0, holdLeft = 0;
};

} // namespace vyr
