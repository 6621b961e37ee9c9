#include "support/Presets.h"

#include <gmock/gmock.h>

namespace vyr
{
namespace
{

using enum EffectTypeId;

TEST (PresetData, ClonesAreIndependentAndReportEachKindOfEdit)
{
    using Edit = void (*) (VyrPresetData&, const EffectList&);

    const struct
    {
        Edit edit;
        ChangeFlags changes;
        bool staysEqual = false;
    } cases[] {
        { [] (auto&, auto&) {}, 0, true },
        { [] (auto& preset, auto&) { preset.setSelection (0); }, 0x020, true },
        { [] (auto& preset, auto&) { preset.setName ("Other"); }, 0 },
        { [] (auto& preset, auto&) { preset.setTempo (98); }, 0x100 },
        { [] (auto&, auto& all) { all[5]->setOn (false); }, 0x004 },
        { [] (auto&, auto& all) { all[5]->setParamValue (0, 98); }, 0x010 },
        { [] (auto&, auto& all) { all[4]->getParam (0)->setData (test::makeBlock ("Other")); }, 0x010 },
        { [] (auto& preset, auto&) { preset.clearAssignmentsA(); }, 0x400 },
        { [] (auto& preset, auto&) { preset.clearControllerAssignments(); }, 0x400 },
        { [] (auto&, auto& all) { all[3]->getBranches()[1].clear(); }, 0x002 },
        { [] (auto&, auto& all) { all[1]->getBranches()[1] = { test::makeEffect (reverbRoom) }; }, 0x002 },
    };

    const auto original = test::makeRichPreset();

    for (const auto& each : cases)
    {
        SCOPED_TRACE (&each - cases);
        const auto copy = original->clone();
        each.edit (*copy, copy->getEffects().getItems (true));

        ChangeFlags changes = 0;
        original->compare (*copy, changes);
        EXPECT_EQ (changes, each.changes);
        EXPECT_EQ (original->isEqual (*copy), each.staysEqual);
    }
}

TEST (PresetData, TheOwnTempoDoesNotCountWhileItFollowsTheHost)
{
    VyrPresetData preset;
    preset.setTempo (90);
    EXPECT_TRUE (preset.isEqual (VyrPresetData()));
}

TEST (PresetData, ClonedEffectsOwnTheirParametersAndDescendFromTheCatalogue)
{
    const auto effects = test::makeRichPreset()->clone()->getEffects().getItems (true);

    EXPECT_THAT (test::getTypeIds (effects), testing::ElementsAre (driveTubeOd, splitter2, ampComet, splitter2,
                                                                   impulseResponse, gain, reverbHall, modDelay));

    for (const auto& effect : effects)
    {
        EXPECT_EQ (effect->getParam (0)->getOwner(), effect);
        EXPECT_EQ (effect->getPrototype(), test::getCatalogue().getEffectInfo (effect->getTypeId()).get());
    }
}

TEST (PresetData, ResettingAnEffectKeepsItsImpulse)
{
    const auto impulse = test::makeBlock ("Cab");
    const auto loader = test::makeImpulseLoader (impulse);
    loader->setParamValue (3, 10);
    loader->resetToDefaults();

    EXPECT_EQ (loader->getParamValue (0), impulse->getHash());
    EXPECT_EQ (loader->getParamValue (3), 100);
}

} // namespace
} // namespace vyr
