#pragma once

#include "models/cabsdrives/DrivePedal.h"

namespace vyr
{

/** The WickedRat: a slow amplifier of enormous gain, which loses its treble as Drive goes up and hits its own rails,
    into a pair of diodes to ground. Tone is a plain low-pass. */
class VyrWickedRat final : public DrivePedal
{
public:
    explicit VyrWickedRat (double initialSampleRate);

private:
    void resetCircuit() override;
    void applyKnobs() noexcept override;
    void emphasise (std::span<float>) noexcept override;
    void distort (std::span<float>) noexcept override;
    void shapeTone (std::span<float>) noexcept override;

    struct Circuit
    {
        cmn::OnePoleFilter bodyLeg, biteLeg, bandwidth, slew, coupling, filter, ceiling;
        SoftClipper rails;
        HardClipper diodes;
        double gain = 1.0;
    } circuit;
};

} // namespace vyr
