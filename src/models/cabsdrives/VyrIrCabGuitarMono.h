#pragma once

#include "models/cabsdrives/ImpulseEffect.h"
#include "res/Cabinets.h"

namespace vyr
{

/** The Guitar IRs Cab: eighteen cabinets, each from nine places of one microphone. */
class VyrIrCabGuitarMono final : public ImpulseEffect
{
public:
    explicit VyrIrCabGuitarMono (double initialSampleRate) : ImpulseEffect (initialSampleRate)
    {
        static constexpr ParamDefRow parameters[] { { "Model", 0, 17, 0 },
                                                    { "Mic_Pos", 0, 2, 1 },
                                                    { "Mic_Dist", 0, 2, 0 },
                                                    lowCutRow (60),
                                                    highCutRow,
                                                    mixRow,
                                                    levelRow };

        setParameterTable (parameters);
    }

    EffectTypeId getTypeId() const override { return EffectTypeId::irCabGuitarMono; }

private:
    void choiceChanged() override { chooseImpulse (res::cabinetImpulses); }
};

} // namespace vyr
