#include "model/EffectPictures.h"
#include "support/Presets.h"

#include <gmock/gmock.h>

namespace vyr
{
namespace
{

using testing::ElementsAre;

TEST (Catalogue, OffersFourGroupsAndKnowsTheirHiddenEffects)
{
    const auto& catalogue = test::getCatalogue();

    EXPECT_THAT (catalogue.getGroupIds(), ElementsAre (1, 2, 3, 4));
    EXPECT_EQ (catalogue.getEntries().size(), 35u);
    EXPECT_EQ (catalogue.getEffectInfo (EffectTypeId::ampBogdan)->getGroupColour(), juce::Colour (0xffdd1111));
    EXPECT_THAT (catalogue.getGroupItems (3), ElementsAre (EffectTypeId::irCabGuitarMonoEx));

    EXPECT_EQ (catalogue.getEffectInfo (EffectTypeId::hpf), nullptr);
    EXPECT_EQ (catalogue.getEffectInfo (EffectTypeId::hpf, EffectTypeId::unknown)->getName(), "Unknown Effect");
}

TEST (Catalogue, GivesCompleteEffectsThatAreOnAndAtTheirDefaults)
{
    for (const auto& [typeId, entry] : test::getCatalogue().getEntries())
    {
        const auto effect = test::makeEffect (typeId);
        SCOPED_TRACE (effect->getName());
        EXPECT_TRUE (effect->isOn());
        EXPECT_TRUE (effect->getDescription().endsWith ("."));

        for (std::set<int> indices; const auto& param : effect->getParams())
        {
            SCOPED_TRACE (param->getName());
            const auto isNamed = param->getKind() == ParamKind::list || param->getKind() == ParamKind::toggle;

            EXPECT_TRUE (indices.insert (param->getIndex()).second);
            EXPECT_TRUE (param->getDescription().endsWith ("."));
            EXPECT_EQ (param->getStep(), param->getDefault());
            EXPECT_EQ (
                std::ranges::count (param->getNamedValues(), param->getDefault(), &VyrParamInfo::NamedValue::step),
                isNamed ? 1 : 0);
        }
    }
}

TEST (Catalogue, KeepsTheHighestVersionOfAnEffectInThePlaceOfTheFirst)
{
    VyrGroupInfo group;
    group.loadFromXml (*juce::parseXML (R"(
        <group>
          <effect id="0x100" name="old" ver="1"/>
          <effect id="0x200" name="first" ver="0x10"/>
          <effect id="0x300" name="no version"/>
          <effect id="0x200" name="second" ver="0x10"/>
          <effect id="0x100" name="new" ver="2"/>
        </group>)"));

    ASSERT_EQ (group.getEffects().size(), 2u);
    EXPECT_EQ (group.getEffects()[0]->getName(), "new");
    EXPECT_EQ (group.getEffects()[1]->getName(), "first");
}

TEST (Catalogue, ReadsParameterAttributesLeniently)
{
    VyrParamInfo param;
    param.loadFromXml (*juce::parseXML (R"(
        <param max="FFFFFFFF" step="0.25" no_zero="yes">
          <list val="1,2"/> <list val=" 3, 4 "/>
          <enum val="6" disp="Six"/> <enum val="2" disp="Two"/>
        </param>)"));

    EXPECT_EQ (param.getMaximum(), 0);
    EXPECT_DOUBLE_EQ (param.getDisplayStep(), 0.2);
    EXPECT_TRUE (param.isNoZero() && param.isAssignable());
    EXPECT_EQ (param.getNumberList(), "3,4");
    EXPECT_THAT (param.getNamedValues(), ElementsAre (testing::FieldsAre (6, "Six"), testing::FieldsAre (2, "Two")));
}

TEST (EffectPictures, AreFoundByTypeId)
{
    constexpr std::pair<int, int> pictures[] {
        { 0x0B0200, 1038 }, { 0x0B0A00, 1102 }, { 0x0E0700, 985 },
        { 0x0E0800, 985 },  { 0x370000, 1098 }, { 0x10000000, 1103 },
    };

    for (const auto& [typeId, resource] : pictures)
        EXPECT_EQ (getEffectImageResourceId (static_cast<EffectTypeId> (typeId)).manifestId, resource) << typeId;

    for (const auto groupId : test::getCatalogue().getGroupIds())
        for (const auto& entry : test::getCatalogue().getGroup (groupId)->getEffects())
            EXPECT_NE (getEffectImageResourceId (entry->getTypeId()).manifestId, 1102) << entry->getName();
}

TEST (EffectPictures, HaveTheirShadowBesideThem)
{
    juce::Image picture (juce::Image::ARGB, 2, 1, true);
    picture.setPixelAt (0, 0, juce::Colours::red);
    picture.setPixelAt (1, 0, juce::Colour (0x30000000));

    const auto strip = createEffectImageStrip (picture);
    ASSERT_EQ (strip.getWidth(), 4);

    for (int x = 0; const auto argb : { 0xffff0000u, 0x30000000u, 0x80000000u, 0x30000000u })
        EXPECT_EQ (strip.getPixelAt (x++, 0).getARGB(), argb);
}

} // namespace
} // namespace vyr
