#pragma once

#include "models/cabsdrives/DrivePedal.h"
#include "models/cabsdrives/Follower.h"

namespace vyr
{

/** The Edgedrive: two lopsided transistor stages of little gain each, with nearly all of the guitar's range let in.
    Hard picking shifts the second stage's bias, so it growls and then cleans up as the note fades. */
class VyrEdgeDrive final : public DrivePedal
{
public:
    explicit VyrEdgeDrive (double initialSampleRate);

private:
    void resetCircuit() override;
    void applyKnobs() noexcept override;
    void emphasise (std::span<float>) noexcept override;
    void distort (std::span<float>) noexcept override;
    void shapeTone (std::span<float>) noexcept override;

    struct Circuit
    {
        cmn::OnePoleFilter lowCut, brightCapacitor, coupling, millerCapacitor, tilt, ceiling;
        SoftClipper firstStage, secondStage;
        Follower effort;
        double gain = 1.0, brightGain = 1.0, trebleGain = 1.0;
    } circuit;
};

} // namespace vyr
