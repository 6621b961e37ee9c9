#pragma once

#include "models/cabsdrives/DrivePedal.h"

namespace vyr
{

/** The Vorda DS: a broad push in the middle into a soft and then a hard clipper, and three active bands after them. */
class VyrVordaDist final : public DrivePedal
{
public:
    explicit VyrVordaDist (double initialSampleRate);

private:
    void resetCircuit() override;
    void applyKnobs() noexcept override;
    void emphasise (std::span<float>) noexcept override;
    void distort (std::span<float>) noexcept override;
    void shapeTone (std::span<float>) noexcept override;

    struct Circuit
    {
        cmn::OnePoleFilter lowCut, charge, trebleShelf;
        cmn::StateVariableFilter push, bassBand, middleBand, ceiling;
        CoupledStages<HardClipper> stages;
        double gain = 1.0, trebleGain = 1.0;
    } circuit;
};

} // namespace vyr
