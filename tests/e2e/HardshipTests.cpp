// The built program on a full disk and ended by the system, with nothing that was on disk lost.

#include "e2e/StandaloneFixture.h"
#include "support/Hardship.h"

#include <map>

using test::Program;
using test::Standalone;

namespace
{
/** Every file below the folder, with its bytes. */
std::map<juce::String, juce::MemoryBlock> readFiles (const juce::File& folder)
{
    std::map<juce::String, juce::MemoryBlock> files;

    for (const auto& file : folder.findChildFiles (juce::File::findFiles, true, "*", juce::File::FollowSymlinks::no))
        file.loadFileAsData (files[file.getRelativePathFrom (folder)]);

    return files;
}

/** The files that are gone or hold something else. */
juce::StringArray findChanged (const std::map<juce::String, juce::MemoryBlock>& before, const juce::File& folder)
{
    juce::StringArray changed;

    for (const auto& [path, bytes] : before)
        if (juce::MemoryBlock now; ! folder.getChildFile (path).loadFileAsData (now) || now != bytes)
            changed.add (path + " (" + juce::String (bytes.getSize()) + " bytes before, " + juce::String (now.getSize())
                         + " after)");

    return changed;
}
} // namespace

TEST_F (Standalone, AStartOnAFullDiskLeavesTheDesktopDatabasesAndEverythingElseAsTheyWere)
{
    setSetting ("vyr.audio.device.selected", "1");
    setSetting ("vyr.dont.show.quick-start", "1");
    const auto share = test::getHome().getChildFile (".local/share");
    const auto cache = share.getChildFile ("applications/mimeinfo.cache");

    // An earlier start has registered the file types, and the desktop's tools have taken them in.
    {
        Program program (executable);
        ASSERT_TRUE (findWindow());
        ASSERT_TRUE (test::waitUntil ([&] { return cache.loadFileAsString().contains ("korvane-vorda.desktop"); }));
        EXPECT_EQ (quit (program), 0);
    }

    const auto before = readFiles (test::getHome().getChildFile (".local"));
    const auto settingsBefore = readFiles (settingsFile.getParentDirectory());
    ASSERT_FALSE (before.empty());

    std::optional<test::FullDisk> full (std::in_place, 0);
    Program program (executable);
    full.reset();

    ASSERT_TRUE (findWindow());
    EXPECT_TRUE (quit (program).has_value());

    EXPECT_EQ (findChanged (before, test::getHome().getChildFile (".local")).joinIntoString ("\n"), "");
    EXPECT_EQ (findChanged (settingsBefore, settingsFile.getParentDirectory()).joinIntoString ("\n"), "");
    EXPECT_EQ (share.findChildFiles (juce::File::findFiles, true, "*.new").size(), 0) << "no write left behind";
}

namespace
{
/** The program, with what it logs in a file that a full disk spares: the limit is set on the program alone. */
juce::StringArray startLogging (const juce::String& executable, const juce::File& log)
{
    return { "bash", "-c", "exec \"$0\" 2> >(exec cat > \"$1\")", executable, log.getFullPathName() };
}

/** How many lines of the log name the file. */
int countLines (const juce::File& log, const juce::String& naming)
{
    auto lines = juce::StringArray::fromLines (log.loadFileAsString());
    return (int) std::ranges::count_if (lines, [&] (const auto& line) { return line.contains (naming); });
}
} // namespace

TEST_F (Standalone, SettingsThatAFullDiskRefusedAreLoggedEachTimeAndSavedWhenThereIsRoomAgain)
{
    setSetting ("vyr.audio.device.selected", "1");
    setSetting ("vyr.dont.show.quick-start", "1");
    const auto log = test::getHome().getChildFile ("log.txt");
    const auto failures = [&] { return countLines (log, settingsFile.getFullPathName()); };
    const auto dismissErrorBoxes = []
    {
        while (xdotool ("search --onlyvisible --name ^Error$ windowactivate --sync key Return"))
            ;
        return true;
    };

    // A first start writes the presets and the impulse library, so that only the settings are left to write.
    {
        Program first (executable);
        EXPECT_EQ (quit (first), 0);
    }

    setSetting ("vyr.curr.preset", "0");
    const auto storedBefore = settingsFile.loadFileAsString();
    const test::FullDisk survivable (RLIM_INFINITY);
    Program program (startLogging (executable, log));
    ASSERT_TRUE (findWindow());
    ASSERT_TRUE (program.limitFileSize (0));

    // The first failure of a run is shown; the old file stays. A key that comes before the editor takes keys is
    // given again, so the test counts failures and stored values rather than keys.
    ASSERT_TRUE (pressUntil ("shift+Down", [&] { return failures() >= 1; }));
    ASSERT_TRUE (test::waitUntil ([] { return xdotool ("search --onlyvisible --name ^Error$"); }));
    dismissErrorBoxes();
    EXPECT_EQ (settingsFile.loadFileAsString(), storedBefore);

    // Another change fails again, and is logged, though not shown again in the same run. The start's own writes of the
    // presets or the impulse library may still have been under way when the disk filled, and a box of theirs that
    // comes late would take the keys: such boxes are put away as the keys are given.
    const auto failed = failures();
    ASSERT_TRUE (pressUntil ("shift+Down", [&] { return dismissErrorBoxes() && failures() > failed; }))
        << log.loadFileAsString();
    EXPECT_EQ (settingsFile.loadFileAsString(), storedBefore);

    // With room again, the next change saves.
    ASSERT_TRUE (program.limitFileSize (std::nullopt));
    ASSERT_TRUE (
        pressUntil ("shift+Down", [&] { return dismissErrorBoxes() && getSetting ("vyr.curr.preset") != "0"; }));
    const auto savedWithRoom = getSetting ("vyr.curr.preset");

    // Full once more at the quit: the player is told again, and quits once they have read it.
    ASSERT_TRUE (program.limitFileSize (0));
    const auto failedBeforeQuit = failures();
    ASSERT_TRUE (pressUntil ("shift+Down", [&] { return failures() > failedBeforeQuit; }));
    dismissErrorBoxes();
    ASSERT_TRUE (findWindow());
    ASSERT_TRUE (xdotool ("key alt+F4"));
    ASSERT_TRUE (test::waitUntil ([] { return xdotool ("search --onlyvisible --name ^Error$"); }))
        << "the quit tells of the failure";
    EXPECT_TRUE (program.isRunning());
    EXPECT_EQ (getSetting ("vyr.curr.preset"), savedWithRoom);

    ASSERT_TRUE (program.limitFileSize (std::nullopt));
    dismissErrorBoxes();
    EXPECT_EQ (program.waitForExitCode(), 0);
    EXPECT_GT (failures(), failedBeforeQuit + 1) << "the quit's own try";
    EXPECT_NE (getSetting ("vyr.curr.preset"), savedWithRoom) << "saved as it ended, with room again";
}
