#include "engine/CreateEffect.h"
#include "models/PassThroughModel.h"
#include "support/EffectRig.h"

#include <gtest/gtest.h>

#include <ranges>

namespace vyr
{
namespace
{

using namespace test;
using enum EffectTypeId;

/** The pedals, cabinets, racks and filters. An amplifier's table and level follow its circuit, and a splitter's its
 * branches. */
auto getPedalsAndRacks()
{
    return getAllEntries() | std::views::values
           | std::views::filter ([] (const auto& entry)
                                 { return entry->getGroup()->getName() != "Amp" && entry->getSplitCount() == 0; });
}

TEST (DefaultSettings, AModelsRowsAreWhatTheCatalogueShows)
{
    for (const auto& entry : getPedalsAndRacks())
    {
        const auto model = createEffect (entry->getTypeId(), defaultRate);
        ASSERT_EQ (model->getTypeId(), entry->getTypeId()) << entry->getName();

        for (const auto& param : entry->getParams())
        {
            SCOPED_TRACE (entry->getName() + ", " + param->getName());
            ASSERT_LT (param->getIndex(), model->getNumParameters());
            const auto& row = model->getParameterTable()[static_cast<size_t> (param->getIndex())];

            EXPECT_NEAR (row.minValue, param->getDisplayOffset(), 1.0e-6);
            EXPECT_NEAR (row.step, param->getDisplayStep(), 1.0e-6);
            EXPECT_TRUE (param->getUnitLabel().isEmpty() || param->getUnitLabel() == row.unit);

            // A switch of a bare model is off, whatever a new preset chooses.
            const auto expected = param->getKind() == ParamKind::toggle ? 0 : param->getDefault();
            EXPECT_EQ (model->getCurrentStep (param->getIndex()), expected);
        }
    }
}

TEST (DefaultSettings, KeepAGuitarAboutAsLoudAsItWas)
{
    const std::set boosters { gain, driveTubeOd, edgeDrive, shreder, wickedRat, zulusDrive, vordaDist };

    for (const auto& guitar : { strum (0.25f, seconds (1.0)), pluck (196.0, 0.25f, seconds (1.0)) })
    {
        for (const auto& entry : getPedalsAndRacks())
        {
            const auto typeId = entry->getTypeId();
            const auto change = rmsDb (playThrough (typeId, {}, guitar)) - rmsDb (guitar);

            EXPECT_GT (change, typeId == volumePedal ? -16.0 : -6.0) << entry->getName();
            EXPECT_LT (change, boosters.contains (typeId) ? 12.0 : 6.0) << entry->getName();
        }
    }
}

TEST (DefaultSettings, AModelWithoutASoundChangesNothingAndIsNotOffered)
{
    const StereoSignal input { noise (0.5f, 100, 1), noise (0.5f, 100, 2) };

    for (const auto& model : getModelTable())
    {
        if (EffectRig rig (model.typeId); dynamic_cast<PassThroughModel*> (&rig.getFilter().getModel()) != nullptr)
        {
            const auto output = rig.play (input);
            EXPECT_TRUE (output.left == input.left && output.right == input.right) << model.className;
            EXPECT_FALSE (getAllEntries().contains (model.typeId)) << model.className;
        }
    }
}

} // namespace
} // namespace vyr
