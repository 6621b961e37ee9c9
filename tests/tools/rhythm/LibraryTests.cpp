#include "tools/rhythm/VyrRhythmPatterns.h"

#include "res/Rhythm.h"

#include <gmock/gmock.h>

namespace
{
using vyr::VyrRhythmPattern;
using vyr::VyrRhythmPatterns;

TEST (RhythmLibrary, HoldsTheSixSoundsAndTheNinetyNineGroovesInPanelOrder)
{
    auto library = VyrRhythmPatterns::getInstance();
    ASSERT_EQ (library->getTypes().size(), 2u);
    EXPECT_EQ (library->getTypes()[0]->categories.size(), 6u);

    int grooves = 0;
    for (auto& style : library->getTypes()[1]->categories)
        grooves += (int) style->patterns.size();
    EXPECT_EQ (grooves, 99);

    auto styles = VyrRhythmPattern::categoryNames (2);
    ASSERT_EQ (styles.size(), 10);
    EXPECT_EQ (styles.getAllKeys()[0], "1200");
    EXPECT_EQ (styles.getAllValues()[0], "Alternative");
    EXPECT_EQ (styles.getAllValues()[6], "Vorda");
    EXPECT_EQ (VyrRhythmPattern::categoryNames (1).getAllValues()[5], "Sound 6");

    auto funk = VyrRhythmPattern::patternNames (1300);
    ASSERT_EQ (funk.size(), 13);
    EXPECT_EQ (funk.getAllKeys()[0], "1301");
    EXPECT_EQ (funk.getAllValues()[0], " 6 / 8,  80  bpm,  8 bar(s)");
    EXPECT_EQ (library->getDefaultDrumsPattern().displayName, " 4 / 4,  80  bpm,  4 bar(s)");

    auto p = library->getPattern (1109);
    EXPECT_EQ (std::tie (p.typeId, p.categoryId, p.tempo, p.beatsPerBar, p.beatUnit, p.bars, p.midiResourceId),
               std::make_tuple (2, 1100, 150, 7, 8, 16, (int) res::moreDrumGrooves[52]));
}

TEST (RhythmLibrary, UnknownIdsFallBackToTheDefaults)
{
    struct Case
    {
        int typeId, id, expected;
    };
    for (auto c : { Case { 2, 101, 1201 }, Case { 1, 1201, 101 }, Case { 3, 5, 101 }, Case { 2, 1305, 1305 } })
        EXPECT_EQ (VyrRhythmPattern::checkPatternId (c.typeId, c.id), c.expected) << c.typeId << " " << c.id;

    EXPECT_EQ (VyrRhythmPattern::checkTypeId (0), 1);
    EXPECT_EQ (VyrRhythmPattern::checkTypeId (3), 1);
    EXPECT_EQ (VyrRhythmPattern::checkTypeId (2), 2);
    EXPECT_EQ (VyrRhythmPattern::firstPatternIdOf (2, 1100), 1101);
    EXPECT_EQ (VyrRhythmPattern::firstPatternIdOf (2, 1500), 101);
    EXPECT_EQ (VyrRhythmPattern (1500).id, 101);
    EXPECT_EQ (VyrRhythmPattern().id, 101);
    EXPECT_EQ (VyrRhythmPatterns::getInstance()->findType (7)->id, 1);
}

TEST (RhythmLibrary, RecordsAreIndependentCopiesComparedFieldByField)
{
    VyrRhythmPattern groove (1404);
    auto copy = groove;
    EXPECT_EQ (copy, groove);
    copy.levelDb = -3.0;
    EXPECT_NE (copy, groove);
    EXPECT_EQ (VyrRhythmPattern (1404), groove);

    auto before = VyrRhythmPatterns::getInstance();
    VyrRhythmPatterns::releaseInstance();
    auto after = VyrRhythmPatterns::getInstance();
    EXPECT_NE (before, after);
    EXPECT_EQ (after->getPattern (1404), groove);
}

} // namespace
