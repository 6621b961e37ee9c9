#include "model/VyrImpulseManager.h"
#include "support/Hardship.h"
#include "support/Presets.h"
#include "support/TemporaryHome.h"
#include "support/TestServices.h"

#include <gmock/gmock.h>

namespace
{

using namespace vyr;
using namespace std::string_view_literals;

class ImpulseLibrary : public testing::Test
{
protected:
    /** The name and the bytes of a slot, as a program that starts now finds them. */
    static juce::String findAfterRestart (int slot)
    {
        const auto impulse = VyrImpulseManager().getImpulse (slot);
        return impulse->getName() + ":" + impulse->getData().toString();
    }

    test::TestServices services;
    VyrImpulseManager library;
};

TEST_F (ImpulseLibrary, StartsWithTheFactoryImpulsesAndAFullIndex)
{
    const auto folder = test::getHome().getChildFile (".config/Brisko/Korvane Vorda/impulses_vorda");
    const auto index = juce::parseXML (folder.getChildFile ("impulses.idx").loadFileAsString());
    ASSERT_NE (index, nullptr);

    const auto size = folder.getChildFile ("impulse_04.kvimp").getSize();
    EXPECT_GT (size, 0);
    EXPECT_EQ (index->getChildByName ("cell004")->getStringAttribute ("name"), "Rev IR Sample5");
    EXPECT_EQ (index->getChildByName ("cell004")->getStringAttribute ("size").getHexValue64(), size);
    EXPECT_EQ (index->getChildByName ("cell099")->getStringAttribute ("name"), "Empty");

    const VyrEffectFactory factory ({ .impulses = &library });
    EXPECT_NE (factory.createEffectInfo (6), nullptr);
    EXPECT_EQ (factory.createEffectInfo (7), nullptr);
}

TEST_F (ImpulseLibrary, ChangesSurviveARestart)
{
    ASSERT_TRUE (library.setImpulse (7, *test::makeBlock ("Seven", "7")));
    library.renameImpulse (7, " <Renamed> ");
    EXPECT_EQ (findAfterRestart (7), "<Renamed>:7");

    ASSERT_TRUE (library.swapImpulses (7, 9));
    EXPECT_EQ (findAfterRestart (7), "Empty:");
    EXPECT_EQ (findAfterRestart (9), "<Renamed>:7");

    ASSERT_TRUE (library.swapImpulses (9, 3));
    EXPECT_EQ (findAfterRestart (3), "<Renamed>:7");
    const auto backup = library.getAllImpulses();

    library.handleClearImpulse (3, true);
    const auto question = services.takeMessages().at (0);
    question.callback (0);
    EXPECT_EQ (library.getImpulseName (3), "<Renamed>");
    question.callback (1);
    EXPECT_EQ (library.getImpulseName (3), "Cab IR Sample4");

    EXPECT_TRUE (library.restoreImpulse (9));
    EXPECT_FALSE (library.getSlotFile (9).exists());

    ASSERT_TRUE (library.setAllImpulses (backup));
    EXPECT_EQ (findAfterRestart (3), "<Renamed>:7");
    EXPECT_EQ (library.getImpulseName (9), "Cab IR Sample4");
}

TEST_F (ImpulseLibrary, WhatFailsChangesNothing)
{
    library.setImpulse (7, *test::makeBlock ("Seven", "7"));
    library.setImpulse (8, *test::makeBlock ("Eight", "8"));

    for (const auto slot : { -1, 100 })
    {
        library.renameImpulse (slot, "x");
        EXPECT_FALSE (library.setImpulse (slot, *test::makeBlock ("x")) || library.swapImpulses (7, slot));
        EXPECT_EQ (library.getImpulse (slot), nullptr);
    }

    EXPECT_FALSE (library.setImpulse (7, *test::makeBlock ("Infinite gain", "KVIR\4\0\0\x80\x7f"sv)));

    {
        const test::FullDisk fullDisk (4);
        EXPECT_FALSE (library.setImpulse (7, *test::makeBlock ("Too long")));
        EXPECT_FALSE (library.swapImpulses (7, 8));
        EXPECT_EQ (library.restoreImpulse (0).getErrorMessage(), "Unable to restore impulse 0");
    }

    EXPECT_EQ (library.getImpulseName (7), "Seven");
    EXPECT_EQ (findAfterRestart (7), "Seven:7");
    EXPECT_EQ (findAfterRestart (8), "Eight:8");
}

TEST_F (ImpulseLibrary, FollowsChangesFromOutside)
{
    ASSERT_TRUE (library.getSlotFile (17).replaceWithText ("17"));
    ASSERT_TRUE (library.getIndexFile().replaceWithText ("damaged"));
    EXPECT_EQ (findAfterRestart (17), "impulse_17:17");

    juce::Thread::sleep (20); // some file systems count time in ticks of several milliseconds
    VyrImpulseManager().renameImpulse (17, "Theirs");
    library.setWatching (true);
    ASSERT_TRUE (test::waitUntil ([&] { return library.getImpulseName (17) == "Theirs"; }));

    ASSERT_TRUE (library.getSlotFile (17).replaceWithText ("longer"));
    EXPECT_EQ (library.getImpulse (17)->getData().toString(), "longer");
}

} // namespace
