#pragma once

#include "models/cabsdrives/DrivePedal.h"

namespace vyr
{

/** The T-Scream: an amplifier with diodes in its feedback. Only the middle is amplified and clipped; the clean
    signal rides on top, and a low-pass after it leaves the hump. */
class VyrDriveTubeOd final : public DrivePedal
{
public:
    explicit VyrDriveTubeOd (double initialSampleRate);

private:
    void resetCircuit() override;
    void applyKnobs() noexcept override;
    void distort (std::span<float>) noexcept override;
    void shapeTone (std::span<float>) noexcept override;

    /** Adds what the diodes pass of the amplified signal to the clean one. */
    void clip (std::span<float> samples, std::span<double> amplified) noexcept;

    struct Circuit
    {
        cmn::OnePoleFilter gainLeg, feedbackCapacitor, hump, treble, ceiling;
        SoftClipper diodes;
        double gain = 1.0, trebleGain = 1.0;
    } circuit;
};

} // namespace vyr
