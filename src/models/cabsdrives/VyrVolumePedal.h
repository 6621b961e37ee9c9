#pragma once

#include "models/GainRamp.h"
#include "models/GlidingEffect.h"

namespace vyr
{

/** A volume pedal, from silence to unity gain, and a pan at constant power: as loud on either side as in the middle.
    Panned hard, the near side has unity gain at the toe; in the middle each side is 3 dB down. */
class VyrVolumePedal final : public GlidingEffect
{
public:
    explicit VyrVolumePedal (double initialSampleRate);

private:
    void applyKnobs() noexcept override;
    void render (std::span<float> left, std::span<float> right) noexcept override;

    GainRamp leftGain, rightGain;
    double tunedBalance = -1.0;
    std::array<double, 2> sideGains {};
};

} // namespace vyr
