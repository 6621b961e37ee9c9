#include "standalone/FileTypes.h"
#include "support/Hardship.h"
#include "support/TemporaryHome.h"

#include <gmock/gmock.h>

using vyr::FileTypes;

TEST (FileTypes, QuotesTheExecutableSoThatNoCharacterEndsTheArgument)
{
    // The desktop entry's own escapes double the backslashes of the Exec key's quoting.
    const std::pair<const char*, const char*> cases[] {
        { "/opt/Korvane Vorda/run", R"("/opt/Korvane Vorda/run")" },
        { R"(/a/"b"/c)", R"("/a/\\"b\\"/c")" },
        { "/a/$HOME/`x`", R"("/a/\\$HOME/\\`x\\`")" },
        { R"(/a\b)", R"("/a\\\\b")" },
        { "/a/100%/b", R"("/a/100%%/b")" },
    };

    for (const auto& [path, quoted] : cases)
        EXPECT_EQ (FileTypes::quoteForExec (path), quoted) << path;
}

TEST (FileTypes, RegistersTheThreeKindsInTheUsersDataFolderAndRebuildsItsDatabases)
{
    std::vector<juce::StringArray> started;
    const auto record = [&] (const juce::StringArray& arguments)
    {
        started.push_back (arguments);
        return std::optional<int>(); // as when a tool is missing
    };

    FileTypes::registerFileTypes (record);

    const auto share = test::getHome().getChildFile (".local/share");
    const auto entry = share.getChildFile ("applications/korvane-vorda.desktop").loadFileAsString();
    const auto executable = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();

    EXPECT_THAT (entry.toStdString(), testing::HasSubstr ("Exec=\"" + executable.toStdString() + "\" %f\n"));
    EXPECT_THAT (entry.toStdString(), testing::HasSubstr ("MimeType=application/x-korvane.vrd.fx-set;"
                                                          "application/x-korvane.vrd.back-up;"
                                                          "application/x-korvane.vrd.lang-file;\n"));

    const auto types = juce::parseXML (share.getChildFile ("mime/packages/korvane-vorda.xml"));
    ASSERT_NE (types, nullptr);
    juce::StringArray globs;

    for (auto* type : types->getChildIterator())
        globs.add (type->getChildByName ("glob")->getStringAttribute ("pattern"));

    EXPECT_EQ (globs.joinIntoString (" "), "*.kvvrd *.kvvrd_Backup *.vrd_lang");

    const auto path = [&] (const char* name) { return share.getChildFile (name).getFullPathName(); };
    const std::vector<juce::StringArray> commands {
        { "update-mime-database", path ("mime") },
        { "update-desktop-database", path ("applications") },
        { "xdg-mime", "default", "korvane-vorda.desktop", "application/x-korvane.vrd.fx-set",
          "application/x-korvane.vrd.back-up", "application/x-korvane.vrd.lang-file" },
    };
    EXPECT_EQ (started, commands);

    // The tools were missing, so a second start finds the databases without the program, and starts them again.
    FileTypes::registerFileTypes (record);
    EXPECT_EQ (share.getChildFile ("applications/korvane-vorda.desktop").loadFileAsString(), entry);
    EXPECT_EQ (started.size(), 2 * commands.size());
}

TEST (FileTypes, RebuildsTheDatabasesOnlyAfterWritesThatChangedSomethingAndWentThrough)
{
    std::vector<juce::StringArray> started;
    const auto record = [&] (const juce::StringArray& arguments)
    {
        started.push_back (arguments);
        return std::optional<int> (1);
    };

    const auto share = test::getHome().getChildFile (".local/share");
    const auto entry = share.getChildFile ("applications/korvane-vorda.desktop");
    FileTypes::registerFileTypes (record);
    ASSERT_EQ (started.size(), 3u);

    // What the tools leave: the MIME database's file for a type, and the desktop database's cache naming the entry.
    const auto cache = share.getChildFile ("applications/mimeinfo.cache");
    ASSERT_TRUE (share.getChildFile ("mime/application/x-korvane.vrd.fx-set.xml").create());
    ASSERT_TRUE (cache.replaceWithText ("[MIME Cache]\napplication/x-korvane.vrd.fx-set=korvane-vorda.desktop;\n"));
    const auto entryTime = entry.getLastModificationTime();

    FileTypes::registerFileTypes (record);
    EXPECT_EQ (started.size(), 3u) << "nothing new to take in";
    EXPECT_EQ (entry.getLastModificationTime(), entryTime) << "the same text is not written again";

    // On a full disk a changed entry keeps the old one, and the databases are left as they are.
    ASSERT_TRUE (entry.replaceWithText ("[Desktop Entry]\n", false, false, "\n"));
    {
        const test::FullDisk disk (10);
        FileTypes::registerFileTypes (record);
    }
    EXPECT_EQ (started.size(), 3u);
    EXPECT_EQ (entry.loadFileAsString(), "[Desktop Entry]\n");

    // Once it can be written, it is, and the databases take it in.
    FileTypes::registerFileTypes (record);
    EXPECT_NE (entry.loadFileAsString(), "[Desktop Entry]\n");
    EXPECT_EQ (started.size(), 6u);
}
