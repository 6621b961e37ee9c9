#include "model/PresetFile.h"
#include "support/Hardship.h"
#include "support/Presets.h"
#include "support/TemporaryHome.h"

#include <gmock/gmock.h>

namespace
{

using namespace vyr;
using namespace std::string_literals;

const auto entryBytes = "\1\0\0\0\1\0\0\0\xff\0\0\0"
                        "4.0\0\7\0\0\0\3\0\0\0"
                        "abcEND1"s;
const auto presetBytes = "VRD1\0\x8c\0\0\1\0\0\0"s + entryBytes;
const auto backupHead = "VRD1\1\x8c\0\0\1\0\0\0"s + entryBytes;
const auto backupBytes = backupHead + "\2\0\0\0\0\0\0\0\1\0\0\0Cab\0\2\0\0\0\0\0\0\0xy"s;

juce::String read (const std::string& bytes, PresetFile& content, bool presetsOnly = false, const char* path = "")
{
    juce::MemoryInputStream stream (bytes.data(), bytes.size(), false);
    return readPresetFile (&stream, content, presetsOnly, path).getErrorMessage();
}

std::string getBytes (const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    return { bytes.begin(), bytes.end() };
}

TEST (PresetFile, HasTheDocumentedBytesBothWays)
{
    const auto file = test::getHome().getChildFile ("a.kvvrd");
    PresetFile content { { { .cellIndex = 7, .rawData = std::make_shared<VyrRawPresetData> ("abc", 3) } } };

    ASSERT_TRUE (writePresetFile (file, content));
    EXPECT_EQ (getBytes (file), presetBytes);

    content.impulses = { nullptr, test::makeBlock ("Cab", "xy") };
    ASSERT_TRUE (writePresetFile (file, content));
    EXPECT_EQ (getBytes (file), backupBytes);

    PresetFile loaded;
    ASSERT_TRUE (loadPresetFile (file, loaded, false));
    EXPECT_EQ (loaded.entries.at (0).versionCode, 140);
    ASSERT_TRUE (writePresetFile (file, loaded));
    EXPECT_EQ (getBytes (file), backupBytes);

    ASSERT_TRUE (loadPresetFile (file, loaded, true));
    EXPECT_TRUE (loaded.impulses.empty());
}

TEST (PresetFile, RejectsEveryCutAndEveryLieInThePresets)
{
    std::vector<std::string> damaged { "VRD1\0\x8c\0\0\xff\xff\xff\x7f"s + entryBytes };

    for (size_t length = 12; length < backupHead.size(); ++length)
        damaged.push_back (backupBytes.substr (0, length));

    for (const auto& bytes : damaged)
    {
        PresetFile content;
        EXPECT_EQ (read (bytes, content), "The preset data is corrupt.") << bytes.size();
        EXPECT_TRUE (content.entries.empty() && content.impulses.empty());
    }
}

TEST (PresetFile, KeepsThePresetsOfABackupWhoseImpulsesAreCutOrDamaged)
{
    struct Case
    {
        std::string bytes;
        std::vector<int> unreadable;
    };

    std::vector<Case> cases {
        // A size beyond the end, and a gain that is no number.
        { backupHead + "\1\0\0\0\1\0\0\0Cab\0\xff\xff\xff\xff\xff\xff\xff\x7fxy"s, { 0 } },
        { backupHead + "\2\0\0\0\1\0\0\0Cab\0\x09\0\0\0\0\0\0\0KVIR\4\0\0\xc0\x7f\0\0\0\0"s, { 0 } },
    };

    // Cut inside the first slot's record, which says the slot is empty, or inside the second one's.
    for (auto length = backupHead.size() + 4; length < backupBytes.size(); ++length)
        cases.push_back ({ backupBytes.substr (0, length),
                           length < backupHead.size() + 8 ? std::vector { 0, 1 } : std::vector { 1 } });

    for (const auto& [bytes, unreadable] : cases)
    {
        PresetFile content;
        EXPECT_EQ (read (bytes, content), "") << bytes.size();
        ASSERT_EQ (content.entries.size(), 1u) << bytes.size();
        EXPECT_EQ (content.unreadableImpulses, unreadable) << bytes.size();
        EXPECT_TRUE (std::ranges::all_of (content.impulses, [] (const auto& impulse) { return impulse == nullptr; }));
    }

    EXPECT_EQ (describeSlots ({ 2, 40, 41, 42, 99 }), "3, 41-43, 100");
}

TEST (PresetFile, ChecksTheExtensionOfTheFileNameOnly)
{
    PresetFile content;

    for (const auto* path : { "", "/a.b/preset", "/a/b.KVVRD", "/a/b.kvvrd_backup" })
        EXPECT_EQ (read (presetBytes, content, true, path), "") << path;

    EXPECT_EQ (read (presetBytes, content, true, "/a/b.wav"), "Unsupported file format: \"/a/b.wav\"");
    EXPECT_EQ (readPresetFile (nullptr, content, true, {}).getErrorMessage(), "Unable to read the file");
}

TEST (PresetFile, AFailedWriteKeepsTheOldFile)
{
    const auto file = test::getHome().getChildFile ("a.kvvrd");
    ASSERT_TRUE (file.replaceWithText ("old"));

    const test::FullDisk fullDisk (50);
    const auto result =
        writePresetFile (file, { { VyrPresetInfo::fillFromDevice (0, test::makeRichPreset()->writeRawData()) } });

    EXPECT_TRUE (result.getErrorMessage().startsWith ("Write error!"));
    EXPECT_EQ (getBytes (file), "old");
}

TEST (PresetFile, StrippingDropsTheAssignmentsFromTheEntryAlone)
{
    struct OneCell final : PresetCells
    {
        std::shared_ptr<VyrPresetData> getPresetCell (int cell) const override { return cell == 5 ? preset : nullptr; }
        juce::String getCellNumberText (int) const override { return {}; }

        std::shared_ptr<VyrPresetData> preset = test::makeRichPreset();
    };

    const OneCell cells;
    const auto& preset = cells.preset;
    const auto entry = VyrPresetInfo::fillFromCell (cells, 5, true);
    const VyrPresetData stripped (test::getCatalogue(), *entry.rawData);
    EXPECT_EQ (entry.cellIndex, 5);
    EXPECT_EQ (VyrPresetInfo::fillFromCell (cells, 6, true).rawData, nullptr);

    ChangeFlags changes = 0;
    preset->compare (stripped, changes);
    EXPECT_EQ (changes, ChangeFlag::assignments);
}

} // namespace
