#pragma once

#include "models/GlidingEffect.h"
#include "models/cabsdrives/Follower.h"

namespace vyr
{

/** The Noise Reducer: an expander (Soft) or a gate (Hard), with one gain for both channels.

    Sens sets the threshold from -80 dBFS at 0 to -40 dBFS at 100, -60 dBFS at its default of 50, against the RMS
    level of the larger of the two channels' magnitudes, sample by sample: the range of a guitar's hiss and hum, which
    lie some 5 dB under the threshold that shuts them out. Both modes open at a pick's first burst and, once the
    playing falls under the threshold, close slowly enough for a note's tail to fade rather than stop.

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

    double getExpanderGain (double power) noexcept;
    double getGateGain (double power, bool burst) noexcept;

    double thresholdPower = 0.0, thresholdPowerToTheFourth = 0.0, openingPower = 0.0, burstPower = 0.0, hardness = 0.0;
    Follower meanSquare, burstMeanSquare, expanderGain, gateGain;
    int holdLength = 0, holdLeft = 0;
};

} // namespace vyr
