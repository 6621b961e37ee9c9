#pragma once

#include "models/cabsdrives/DrivePedal.h"

namespace vyr
{

/** The Shreder: three gain stages that never see the bass, which keeps muted notes tight. A fixed voicing puts the
    thump back afterwards and scoops the middle. */
class VyrShreder final : public DrivePedal
{
public:
    explicit VyrShreder (double initialSampleRate);

private:
    void resetCircuit() override;
    void applyKnobs() noexcept override;
    void emphasise (std::span<float>) noexcept override;
    void distort (std::span<float>) noexcept override;
    void shapeTone (std::span<float>) noexcept override;

    struct Circuit
    {
        cmn::StateVariableFilter lowCut, pick, thump, scoop, presence, ceiling;
        cmn::OnePoleFilter coupling, smoothing;
        SoftClipper firstStage, secondStage, thirdStage;
    } circuit;
};

} // namespace vyr
