#include "engine/CreateEffect.h"
#include "support/Presets.h"
#include "support/Signals.h"

#include <gtest/gtest.h>

namespace vyr
{
namespace
{

TEST (CreateEffect, EveryLineOfTheTableMakesTheModelOfItsId)
{
    for (std::set<EffectTypeId> seen; const auto& entry : getModelTable())
    {
        EXPECT_TRUE (seen.insert (entry.typeId).second) << entry.className;
        EXPECT_EQ (createEffect (entry.typeId, test::defaultRate)->getTypeId(), entry.typeId) << entry.className;
    }
}

TEST (CreateEffect, AnyOtherIdMakesTheUnknownEffect)
{
    for (const auto id : { 0, -1, 0x000115, 0x0B0000, 0x0D0D00, 0x120200 })
        EXPECT_EQ (createEffect (static_cast<EffectTypeId> (id), test::defaultRate)->getTypeId(),
                   EffectTypeId::unknown);
}

TEST (CreateEffect, ModelsTakeEveryStepThatTheCatalogueCanSend)
{
    constexpr int slowestTempo = 30;

    for (const auto& entry : getModelTable())
    {
        const auto effect = test::makeEffect (entry.typeId);

        if (effect == nullptr)
            continue;

        const auto model = createEffect (entry.typeId, test::defaultRate);

        for (const auto& param : effect->getParams())
        {
            for (const auto step : { param->getMaximum(), 0 })
            {
                param->setValue (step);
                const auto sent = param->getModelStep (slowestTempo);
                model->setCurrentStep (param->getIndex(), sent);
                EXPECT_EQ (model->getCurrentStep (param->getIndex()), sent)
                    << entry.className << ", " << param->getName();
            }
        }
    }
}

} // namespace
} // namespace vyr
