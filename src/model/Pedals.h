#pragma once

#include "model/VyrEffectInfo.h"

namespace vyr
{

/** The model parameter that an expression pedal moves, in every effect of one type. */
struct PedalTarget
{
    EffectTypeId typeId;
    int parameterIndex;

    /** Sets the position, 0..1, if there is one and the effect is such a pedal. Returns whether a step changed. */
    bool applyTo (VyrEffectInfo& effect, std::optional<float> position) const
    {
        const auto param = std::ranges::find (effect.getParams(), parameterIndex, &VyrParamInfo::getIndex);

        return position.has_value() && effect.getTypeId() == typeId && param != effect.getParams().end()
               && (*param)->setNormalisedValue (*position);
    }

    /** Whether a host's knob or a Control moves the pedal's parameter in the effect too. */
    bool isSharedIn (const VyrEffectInfo& effect) const
    {
        const auto& params = effect.getParams();
        const auto param = std::ranges::find (params, parameterIndex, &VyrParamInfo::getIndex);
        const auto position = static_cast<int> (param - params.begin());

        return effect.getTypeId() == typeId && param != params.end()
               && (effect.isAssigned (AssignmentList::automation, position)
                   || effect.isAssigned (AssignmentList::controller, position));
    }
};

inline constexpr PedalTarget volumePedalTarget { EffectTypeId::volumePedal, 0 };
inline constexpr PedalTarget wahPedalTarget { EffectTypeId::wahPedal, 2 };

} // namespace vyr
