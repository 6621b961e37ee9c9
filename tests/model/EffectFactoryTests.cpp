#include "support/MessageLoop.h"
#include "support/Presets.h"
#include "support/TemporaryHome.h"

#include <gmock/gmock.h>

namespace vyr
{
namespace
{

using enum EffectTypeId;
using testing::ElementsAre;

constexpr auto favourites = VyrEffectFactory::favouritesGroupId;
constexpr auto recent = VyrEffectFactory::recentlyUsedGroupId;

struct EffectFactory : testing::Test, ImpulseSource, PresetCells
{
    EffectFactory() { restart(); }

    void restart()
    {
        factory.emplace (VyrEffectFactory::Context { rankFile, recentFile, this, this });
        factory->loadRanks();
        factory->loadRecentlyUsed();
    }

    SharedMemBlock getImpulse (int slot) const override
    {
        return slot != 4 ? test::makeBlock (juce::String (slot)) : nullptr;
    }
    std::shared_ptr<VyrPresetData> getPresetCell (int cell) const override
    {
        return cell == 9 ? test::makeRichPreset() : nullptr;
    }
    juce::String getCellNumberText (int cell) const override { return "#" + juce::String (cell); }

    const juce::File rankFile = test::getHome().getChildFile ("new folder/Vorda.rank");
    const juce::File recentFile = rankFile.withFileExtension ("recent");
    std::optional<VyrEffectFactory> factory;
};

TEST_F (EffectFactory, FavouritesLeadTheirGroupAndSurviveARestart)
{
    EXPECT_TRUE (factory->setFavourite (compressor, 1));
    EXPECT_TRUE (factory->setFavourite (gain, 1));
    EXPECT_TRUE (factory->setFavourite (driveTubeOd, 12));
    EXPECT_TRUE (factory->setFavourite (gain, 0));
    EXPECT_FALSE (factory->setFavourite (compressor, 1));
    EXPECT_FALSE (factory->setFavourite (hpf, 1));
    EXPECT_THAT (factory->getGroupItems (favourites), ElementsAre (driveTubeOd, compressor));
    EXPECT_TRUE (rankFile.loadFileAsString().contains ("  <rank uid=\"0x000b0200\" value=\"9\"/>\r\n</known_values>"));

    restart();
    const auto stomps = factory->getGroupItems (1);
    EXPECT_THAT (factory->getGroupItems (favourites), ElementsAre (compressor, driveTubeOd));
    EXPECT_THAT (std::span (stomps).first (4), ElementsAre (driveTubeOd, compressor, splitter2, noiseReduction));
}

TEST_F (EffectFactory, RemembersTheLastSixteenVisibleEffects)
{
    std::vector<EffectTypeId> expected;

    for (const auto& [typeId, entry] : factory->getEntries())
    {
        factory->addToRecentlyUsed (typeId);

        if (entry->isVisible())
            expected.insert (expected.begin(), typeId);
    }

    expected.resize (16);
    factory->addToRecentlyUsed (expected[1]);
    std::swap (expected[0], expected[1]);
    factory->setFavourite (gain, 1);

    restart();
    EXPECT_EQ (factory->getGroupItems (recent), expected);
    EXPECT_THAT (factory->getGroupIds(), ElementsAre (recent, favourites, 1, 2, 3, 4));
}

TEST_F (EffectFactory, IgnoresForeignFilesAndUnknownEntries)
{
    ASSERT_TRUE (rankFile.create());
    rankFile.replaceWithText (R"(<other><rank uid="0x00030000" value="1"/></other>)");
    recentFile.replaceWithText (R"(<known_values><recent uid="0x7700"/><recent uid="0x00030000"/></known_values>)");

    restart();
    EXPECT_THAT (factory->getGroupItems (favourites), ElementsAre());
    EXPECT_THAT (factory->getGroupItems (recent), ElementsAre (gain));
}

TEST_F (EffectFactory, TellsListenersLaterAndOnlyWhileItExists)
{
    struct Log final : VyrEffectFactory::Listener
    {
        void favouritesChanged() override { text += "F"; }
        void recentlyUsedChanged() override { text += "R"; }
        std::string text;
    } log;

    factory->addListener (&log);
    factory->addToRecentlyUsed (gain);
    factory->addToRecentlyUsed (gain);
    factory->setFavourite (gain, 1);
    EXPECT_EQ (log.text, "");

    test::deliverPostedMessages();
    EXPECT_EQ (log.text, "RF");

    factory->setFavourite (gain, 0);
    factory.reset();
    test::deliverPostedMessages();
    EXPECT_EQ (log.text, "RF");
}

TEST_F (EffectFactory, TakesSmallIdsAsImpulseSlots)
{
    const auto loader = factory->createEffectInfo (100);
    ASSERT_NE (loader, nullptr);
    EXPECT_EQ (loader->getTypeId(), impulseResponse);
    EXPECT_EQ (loader->getParam (0)->getData()->getName(), "99");
    EXPECT_EQ (factory->createEffectInfo (0x030000)->getTypeId(), gain);

    for (const auto id : { 0, 5, 101, 257 })
        EXPECT_EQ (factory->createEffectInfo (id), nullptr) << id;

    EXPECT_EQ (test::getCatalogue().createEffectInfo (1), nullptr);
}

TEST_F (EffectFactory, DescribesAnEffectAndFindsItInsideBranches)
{
    const auto booster = factory->createEffectInfo (gain);
    factory->setFavourite (gain, 1);

    const auto properties = factory->createEffectProperties (*booster);
    EXPECT_EQ (properties->category, "Stomp");
    EXPECT_EQ (properties->processing, "Stereo");
    EXPECT_EQ (properties->favourite, "yes");
    EXPECT_THAT (properties->usages, ElementsAre (testing::FieldsAre (9, "#9", test::makeRichPreset()->getName())));
    EXPECT_THAT (factory->createEffectProperties (*test::makeEffect (compressor))->usages, ElementsAre());
}

} // namespace
} // namespace vyr
