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
