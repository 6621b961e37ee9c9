#pragma once

#include "models/cabsdrives/DrivePedal.h"

namespace vyr
{

/** The Zulus: two fuzz stages that take all the bass, the first biased far off centre. Tone blends a dark and a
    bright path, which leave a hollow between them. */
class VyrZulusDrive final : public DrivePedal
{
public:
    explicit VyrZulusDrive (double initialSampleRate);

private:
    void resetCircuit() override;
    void applyKnobs() noexcept override;
    void emphasise (std::span<float>) noexcept override;
    void distort (std::span<float>) noexcept override;
    void shapeTone (std::span<float>) noexcept override;

    struct Circuit
    {
        cmn::OnePoleFilter pickupLoad, darkPath, brightPath, ceiling;
        CoupledStages<SoftClipper> stages;
        double gain = 1.0, brightness = 0.0;
    } circuit;
};

} // namespace vyr
