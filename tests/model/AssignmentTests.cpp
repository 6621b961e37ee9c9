#include "support/Presets.h"

#include <gtest/gtest.h>

namespace vyr
{
namespace
{

using enum AssignmentList;

struct Assignments : testing::Test
{
    const std::shared_ptr<VyrEffectInfo> effect = test::makeEffect (EffectTypeId::driveTubeOd);
};

TEST_F (Assignments, AKeyMovesToAFreeSlotWithinItsOwnList)
{
    EXPECT_TRUE (effect->setAssignment (automation, 0, 3, 0.0, 1.0));
    EXPECT_TRUE (effect->setAssignment (controller, 0, 3, 0.0, 1.0));
    EXPECT_FALSE (effect->setAssignment (controller, 0, 3, 0.0, 1.0));
    EXPECT_TRUE (effect->setAssignment (controller, 2, 3, 0.1, 0.9));

    EXPECT_EQ (effect->getAssignment (controller, 0), (ControllerAssignment { -1, -1, 0.0, 1.0 }));
    EXPECT_EQ (effect->getAssignment (controller, 2), (ControllerAssignment { 3, 3, 0.1, 0.9 }));
    EXPECT_TRUE (effect->getParam (0)->isAssigned (automation));
    EXPECT_FALSE (effect->getParam (0)->isAssigned (controller));
}

TEST_F (Assignments, OverwritingASlotLeavesTheKeysOtherEntries)
{
    effect->setAssignment (controller, 0, 1, 0.0, 1.0);
    effect->setAssignment (controller, 1, 2, 0.0, 1.0);
    EXPECT_TRUE (effect->setAssignment (controller, 1, 1, 0.0, 1.0));
    EXPECT_TRUE (effect->isAssigned (controller, 0) && effect->isAssigned (controller, 1));

    effect->removeAssignmentsForKey (controller, 1);
    EXPECT_TRUE (effect->getAssignments (controller).getAll().empty());
}

TEST_F (Assignments, AControllerSweepsItsRange)
{
    effect->setAssignment (controller, 1, 4, 0.8, 0.4);
    effect->setAssignment (controller, 9, 5, 0.0, 1.0);

    EXPECT_TRUE (effect->applyControllerValue (controller, 4, 0.25f, true));
    EXPECT_EQ (effect->getParamValue (1), 70);
    EXPECT_FALSE (effect->applyControllerValue (controller, 4, 0.25f, true));
    EXPECT_FALSE (effect->applyControllerValue (automation, 4, 1.0f, true));
    EXPECT_FALSE (effect->applyControllerValue (controller, 5, 1.0f, true));
}

TEST_F (Assignments, AKnobSwitchesAtHalfWayAndAControlToggles)
{
    const struct
    {
        AssignmentList list;
        float value;
        bool ignoreOnOff, changed, on;
    } events[] {
        { automation, 0.5f, false, false, true }, { automation, 0.49f, false, true, false },
        { controller, 0.0f, false, true, true },  { controller, 1.0f, true, false, true },
        { controller, 1.0f, false, true, false },
    };

    for (const auto& event : events)
    {
        effect->setAssignment (event.list, VyrEffectInfo::onOffPosition, 0, 0.0, 1.0);
        EXPECT_EQ (effect->applyControllerValue (event.list, 0, event.value, event.ignoreOnOff), event.changed);
        EXPECT_EQ (effect->isOn(), event.on);
    }
}

TEST (KnobValues, InvertTheAssignmentBeyondTheRangeTooButStayFinite)
{
    const auto valueFor = [] (int position, double minimum, double maximum) -> std::optional<float>
    {
        const auto effect = test::makeEffect (vyr::EffectTypeId::gain, { 50 });
        effect->setAssignment (vyr::AssignmentList::automation, position, 3, minimum, maximum);
        const auto values = effect->getKnobValues();
        return values.size() == 1 && values[0].key == 3 ? std::optional (values[0].value) : std::nullopt;
    };

    EXPECT_FLOAT_EQ (*valueFor (0, 0.25, 0.75), 0.5f);
    EXPECT_FLOAT_EQ (*valueFor (0, 0.6, 0.2), 0.25f);
    EXPECT_FLOAT_EQ (*valueFor (0, 0.0, 0.1), 5.0f);
    EXPECT_FLOAT_EQ (*valueFor (0, 0.75, 1.0), -1.0f);
    EXPECT_EQ (valueFor (0, 0.5, 0.5), 0.0f);
    EXPECT_EQ (valueFor (0, 0.0, 1e-310), 0.0f) << "too narrow to give a finite position";
    EXPECT_EQ (valueFor (vyr::VyrEffectInfo::onOffPosition, 0.0, 1.0), 1.0f);
    EXPECT_EQ (valueFor (9, 0.0, 1.0), std::nullopt);
}

} // namespace
} // namespace vyr
