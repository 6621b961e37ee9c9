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
    } circuit;

    /** The gain before the diodes and the share of the capacitor across them, in a straight line at the raised rate
        to where the next tuning has them. */
    struct Amplifier
    {
        void rampTo (double newGain, double newShare, size_t length) noexcept
        {
            targetGain = newGain;
            targetShare = newShare;
            remaining = newGain == gain && newShare == share ? 0 : length;

            if (remaining == 0)
            {
                gain = newGain;
                share = newShare;
                return;
            }

            gainStep = (targetGain - gain) / static_cast<double> (length);
            shareStep = (targetShare - share) / static_cast<double> (length);
        }

        /** Once a sample, before the values are read. The last step lands on the targets exactly. */
        void step() noexcept
        {
            const auto lands = --remaining == 0;
            gain = lands ? targetGain : gain + gainStep;
            share = lands ? targetShare : share + shareStep;
        }

        double gain = 1.0, share = 0.0, gainStep = 0.0, shareStep = 0.0, targetGain = 1.0, targetShare = 0.0;
        size_t remaining = 0;
    } amplifier;

    RampedValues<1, double> trebleGain;
};

} // namespace vyr
