#include "standalone/FileTypes.h"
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

    FileTypes::registerFileTypes (record); // a second start writes the same again
    EXPECT_EQ (share.getChildFile ("applications/korvane-vorda.desktop").loadFileAsString(), entry);
    EXPECT_EQ (started.size(), 2 * commands.size());
}
