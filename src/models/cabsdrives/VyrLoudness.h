#pragma once

#include "dsp/OnePoleFilter.h"
#include "models/GainRamp.h"
#include "models/GlidingEffect.h"
#include "models/RampSteps.h"
#include "models/RampedValues.h"

#include <optional>

namespace vyr
{

/** Lifts bass and treble for quiet listening. Mix scales both lifts and the trim, so at 0 the sound is unchanged. */
class VyrLoudness final : public GlidingEffect
{
public:
    explicit VyrLoudness (double initialSampleRate);

private:
    struct Shelves
    {
        cmn::OnePoleFilter low, high;
    };

    void reset() override
    {
        shelves = {};
        tunedCorners.reset();
        tunedGainKnobs.reset();
    }
    void applyKnobs() noexcept override;
    void render (std::span<float> left, std::span<float> right) noexcept override;
    void liftPiece (std::span<float> left, std::span<float> right) noexcept;
    void applyShares() noexcept;

    void liftHeld (std::span<float> left, std::span<float> right) noexcept;
    void liftAlongRamps (std::span<float> left, std::span<float> right) noexcept;

    /** The low and the high corner, in hertz. */
    using Corners = std::array<double, 2>;

    std::array<Shelves, 2> shelves;
    std::optional<Corners> tunedCorners;

    /** Mix from 0 to 1, the lifts, the trim and the saturation where the gains were last tuned. */
    using GainKnobs = std::array<double, 5>;
    std::optional<GainKnobs> tunedGainKnobs;
    Corners tunedShares {};

    /** The low and the high corner's share, as cmn::OnePoleFilter takes them, which step once in 16 samples on their
        way from one pair of corners to the next. */
    RampedValues<2, double> shares;
    RampSteps steps { 16 };
    GainRamp lowGain, highGain, trim, rounding;
};

} // namespace vyr
