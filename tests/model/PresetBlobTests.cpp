#include "support/Presets.h"

#include <gmock/gmock.h>

#include <random>

namespace vyr
{
namespace
{

using enum EffectTypeId;
using testing::ElementsAre;

// Blobs are put together here as hexadecimal text, without the code under test.

VyrRawPresetData fromHex (const juce::String& hex)
{
    juce::MemoryBlock bytes;
    bytes.loadFromHexString (hex);
    return { bytes.getData(), bytes.getSize() };
}

juce::String ints (std::initializer_list<int> values)
{
    return juce::String::toHexString (values.begin(), static_cast<int> (values.size() * sizeof (int)));
}

juce::String header (int numEffects, int version = 2)
{
    return ints ({ 1, version }) + "4e00 00 00" + ints ({ 3, 7, 0, 0, 0, 0, 0, numEffects });
}

/** Without the branch section. */
juce::String record (EffectTypeId typeId, const juce::String& paramBlock = {}, int on = 1)
{
    return ints ({ static_cast<int> (typeId), 0, 1, on, 0, 0, 0, 0, fromHex (paramBlock).size() }) + paramBlock;
}

const juce::String noBranches = "00000000";

std::shared_ptr<VyrPresetData> read (const VyrRawPresetData& raw)
{
    return std::make_shared<VyrPresetData> (test::getCatalogue(), raw);
}

EffectList readEffects (const juce::String& hex)
{
    return read (fromHex (hex))->getEffects().getItems (true);
}

std::vector<int> getSteps (const VyrEffectInfo& effect)
{
    std::vector<int> steps;
    std::ranges::transform (effect.getParams(), std::back_inserter (steps), &VyrParamInfo::getStep);
    return steps;
}

TEST (PresetBlob, SurvivesARoundTrip)
{
    const auto original = test::makeRichPreset();
    original->getEffects().realValues = { 0.25f, -3.0f };
    original->getEffects().integerValues = { 1, 2, 3, 4 };

    const auto copy = read (*original->writeRawData());
    EXPECT_TRUE (copy->isEqual (*original));
    EXPECT_EQ (*copy->writeRawData(), *original->writeRawData());
    EXPECT_EQ (copy->getSelection(), 4);

    const auto effects = copy->getEffects().getItems (true);
    ASSERT_EQ (effects.size(), 8u);
    EXPECT_EQ (effects[4]->getParam (0)->getData()->getData().toString(), "some bytes");
    EXPECT_TRUE (effects[5]->getParam (0)->isAssigned (AssignmentList::automation));
}

TEST (PresetBlob, HasTheseExactBytes)
{
    const auto booster = test::makeEffect (gain, { 42 });
    booster->setOn (false);
    booster->setAssignment (AssignmentList::controller, 0, 5, 0.5, 1.0);

    const auto preset = test::makePreset ({ booster, test::makeImpulseLoader (test::makeBlock ("IR", "abc")) });
    preset->setName ("Hi");
    preset->setDescription ("d");
    preset->setSelection (1);
    preset->setTempoMode (TempoMode::own);
    preset->setTempo (100);

    const auto expected = fromHex ("01000000 02000000 486900 6400 00" // marker, version, three texts
                                   "00000000 00000000 00000000 00000000 00000000 00000000" // spare values
                                   "01000000 02000000"                                     // selection, two effects

                                   "00000300 00000000 01000000 00000000"          // booster: flags, version, off
                                   "00000000 00000000 00000000 00000000 2c000000" // reserved, block size
                                   "02 01000000 0101 2a000000"                    // one parameter
                                   "00000000 01000000"                            // no knobs, one Control
                                   "01 05000000 01000000 000000000000e03f 000000000000f03f"
                                   "00000000" // no branches

                                   "00003e00 00000000 01000000 01000000" // impulse loader, on
                                   "00000000 00000000 00000000 00000000 32000000"
                                   "02 05000000 010c 01 495200 03000000 616263" // five parameters; the impulse
                                   "0101 00000000 0101 27000000 0101 64000000 0101 14000000"
                                   "00000000 00000000 00000000"

                                   "01000000 64000000"); // tempo mode and tempo

    EXPECT_EQ (*preset->writeRawData(), expected);
    EXPECT_TRUE (read (expected)->isEqual (*preset));
    EXPECT_EQ (read (*makeEmptyPresetRawData())->getName(), "Empty Preset");
}

TEST (PresetBlob, RejectsOtherDataAndLaterVersions)
{
    for (const auto& hex : { juce::String(), ints ({ 2, 2, 'N' }), header (1, 3) + record (gain) })
    {
        VyrPresetData preset;
        EXPECT_FALSE (preset.readRawData (test::getCatalogue(), fromHex (hex)));
        EXPECT_EQ (preset.getName(), "Empty preset");
    }
}

TEST (PresetBlob, ReadsVersionOneWithoutBranchesOrTempo)
{
    const auto preset = read (
        fromHex (header (2, 1) + record (gain, "01 01000000 0101 09000000") + record (compressor) + ints ({ 1 })));

    EXPECT_THAT (preset->getEffects().realValues, ElementsAre (3.0f, 7.0f));
    ASSERT_THAT (test::getTypeIds (preset->getEffects().items), ElementsAre (gain, compressor));
    EXPECT_EQ (preset->getEffects().items[0]->getParamValue (0), 9);
    EXPECT_EQ (preset->getTempoMode(), TempoMode::own);
    EXPECT_EQ (preset->getTempo(), 120);
}

TEST (PresetBlob, StepsOverWhatAnUnknownEffectHolds)
{
    const auto effects = readEffects (header (2) + record (rotary, "02 01000000 0101 09000000") + ints ({ 1, 1 })
                                      + record (compressor) + noBranches + record (gain) + noBranches);

    ASSERT_THAT (test::getTypeIds (effects), ElementsAre (unknown, gain));
    EXPECT_THAT (getSteps (*effects[0]), ElementsAre (50));
}

TEST (PresetBlob, ASplitterThatWasOffHasItsBranchesBypassed)
{
    const auto splitter = readEffects (header (1) + record (splitter2, {}, 0)).at (0);

    EXPECT_TRUE (splitter->isOn());
    EXPECT_THAT (getSteps (*splitter), ElementsAre (1, 75, 55, 1, 125, 55, 0));
}

TEST (PresetBlob, StaysAlignedAndInRangeAroundOddRecords)
{
    const auto paramBlock = "02 07000000"
                            "0101 64000000"                            // a number for a time: taken
                            "0103 01000000"                            // a switch for a number: skipped
                            "010c 01 4100 02000000 ffff"               // data for a number: skipped
                            "0101 ffffff7f 0101 ffffffff"              // too high, too low
                            "010c 01 4100 02000000 ffff 0101 01000000" // two too many
                            "02000000"
                            "01 01000000 01000000 000000000000f87f 000000000000f03f" // from NaN: dropped
                            "01 02000000 02000000 0000000000000000 000000000000f03f"
                            "00000000";

    const auto delay = readEffects (header (1) + record (modDelay, paramBlock)).at (0);

    EXPECT_THAT (getSteps (*delay), ElementsAre (100, 39, 70, 99, 0));
    EXPECT_THAT (delay->getAssignments (AssignmentList::automation).getAll(),
                 ElementsAre (ControllerAssignment { 2, 2, 0.0, 1.0 }));
}

TEST (PresetBlob, BoundsCountsSizesAndNesting)
{
    constexpr int huge = std::numeric_limits<int>::max();
    EXPECT_EQ (readEffects (header (huge) + record (gain, "02" + ints ({ huge })) + ints ({ huge, huge })).size(), 1u);

    const auto loader =
        readEffects (header (1) + record (impulseResponse, "02 01000000 010c 01 00 ffffff7f 6162")).at (0);
    EXPECT_EQ (loader->getParam (0)->getData()->getData().toString(), "ab");

    const auto endless = juce::String::repeatedString (record (splitter2) + ints ({ 1, 1 }), 20000);
    EXPECT_EQ (readEffects (header (1) + endless).size(), 33u);

    // However they are spread over branches, a preset holds no more than 128 effects.
    const auto boosters = [] (int count) { return juce::String::repeatedString (record (gain) + noBranches, count); };
    EXPECT_EQ (readEffects (header (1000) + boosters (1000)).size(), 128u);

    const auto split = record (splitter2) + ints ({ 2, 30 }) + boosters (30) + ints ({ 30 }) + boosters (30);
    EXPECT_EQ (readEffects (header (10) + juce::String::repeatedString (split, 10)).size(), 128u);
}

TEST (PresetBlob, ANameThatIsNoPlainUtf8IsReadAsLatin1AndWrittenWhole)
{
    const std::pair<const char*, const wchar_t*> cases[] {
        { "47 72 c0 bc 6e", L"Gr\u00c0\u00bcn" },                // an overlong "<"
        { "e0 80 80", L"\u00e0\u0080\u0080" },                   // an overlong zero
        { "f8 88 80 80 80", L"\u00f8\u0088\u0080\u0080\u0080" }, // five bytes
        { "47 72 c3 bc 6e", L"Gr\u00fcn" },                      // plain UTF-8
    };

    for (const auto& [name, expected] : cases)
    {
        const auto blob = fromHex (ints ({ 1, 2 }) + name + "00 00 00" + ints ({ 3, 7, 0, 0, 0, 0, 0, 1 })
                                   + record (gain) + noBranches);
        const auto preset = read (blob);
        const auto again = read (*preset->writeRawData());

        EXPECT_EQ (preset->getName(), juce::String (expected)) << name;
        EXPECT_EQ (again->getName(), juce::String (expected)) << name;
        EXPECT_EQ (again->getEffects().items.size(), 1u) << name;
    }
}

TEST (PresetBlob, WhateverIsReadFromDamagedBytesIsASoundPreset)
{
    const auto intact = test::makeRichPreset()->writeRawData();
    std::mt19937 random (1);

    for (int round = 0; round < 10000; ++round)
    {
        auto raw = *intact;

        // First every possible cut, then mutations, half of them with the extreme bytes that make counts explode.
        if (round < raw.size())
            raw.resize (round);
        else
            for (auto count = 1 + random() % 8; count > 0; --count)
                raw.set (static_cast<int> (random() % raw.size()),
                         static_cast<juce::uint8> (random() % 2 == 0 ? random() : 0x7f + 0x80 * (random() % 2)));

        const auto preset = read (raw);

        for (const auto& effect : preset->getEffects().getItems (true))
        {
            for (const auto list : { AssignmentList::automation, AssignmentList::controller })
                for (const auto& entry : effect->getAssignments (list).getAll())
                    effect->applyControllerValue (list, entry.key, 0.3f, true);

            for (const auto& param : effect->getParams())
                ASSERT_TRUE (param->getKind() == ParamKind::data
                             || (param->getValue() >= 0 && param->getValue() <= param->getMaximum()))
                    << round;
        }

        ASSERT_TRUE (read (*preset->writeRawData())->isEqual (*preset)) << round;
    }
}

} // namespace
} // namespace vyr
