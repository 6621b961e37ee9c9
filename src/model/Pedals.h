#pragma once

#include "models/EffectTypeId.h"

namespace vyr
{

/** The model parameter that an expression pedal moves, in every effect of one type. */
struct PedalTarget
{
    EffectTypeId typeId;
    int parameterIndex;
};

inline constexpr PedalTarget volumePedalTarget { EffectTypeId::volumePedal, 0 };
inline constexpr PedalTarget wahPedalTarget { EffectTypeId::wahPedal, 2 };

} // namespace vyr
