#pragma once

#include "models/cabsdrives/ImpulseEffect.h"
#include "res/Cabinets.h"

namespace vyr
{

/** The Guitar IRs Cab HD: longer impulses and four microphones. The catalogue names nine of its twelve cabinets, but
    a controller can reach them all. */
class VyrIrCabGuitarMonoEx final : public ImpulseEffect
{
public:
    explicit VyrIrCabGuitarMonoEx (double initialSampleRate) : ImpulseEffect (initialSampleRate)
    {
        static constexpr ParamDefRow parameters[] { { "Model", 0, 11, 0 },
                                                    { "Mic_Model", 0, 3, 1 },
                                                    { "Mic_Pos", 0, 2, 1 },
                                                    { "Mic_Dist", 0, 2, 1 },
                                                    lowCutRow (80),
                                                    highCutRow,
                                                    mixRow,
                                                    levelRow };

        setParameterTable (parameters);
    }

    EffectTypeId getTypeId() const override { return EffectTypeId::irCabGuitarMonoEx; }

private:
    void choiceChanged() override { chooseImpulse (res::hdCabinetImpulses); }
};

} // namespace vyr
