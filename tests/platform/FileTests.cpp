#include "platform/FileDescriptor.h"
#include "platform/FileReplacement.h"
#include "platform/FileTimes.h"
#include "platform/PrivateFolder.h"
#include "support/Hardship.h"
#include "support/ScopedEnvironment.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>

#include <filesystem>

namespace
{
namespace fs = std::filesystem;

fs::path pathOf (const juce::File& file)
{
    return file.getFullPathName().toStdString();
}

juce::Result save (const juce::File& file, std::string_view text)
{
    return platform::replaceFileContent (file, text.data(), text.size());
}

class FileReplacement : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (folder.createDirectory());
        ASSERT_TRUE (save (file, "the old content"));
    }

    void expectRefused (const juce::Result& result, const char* reason) const
    {
        EXPECT_EQ (result.getErrorMessage(), reason);
        EXPECT_EQ (file.loadFileAsString(), "the old content");
        EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
    }

    test::OrdinaryUser user;
    juce::File folder = test::getHome().getChildFile ("presets");
    juce::File file = folder.getChildFile ("patch");
};
} // namespace

TEST_F (FileReplacement, ReplacesTheWholeContentThroughALinkAndKeepsPermissions)
{
    const auto link = test::getHome().getChildFile ("link");
    const auto permissions = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_write;
    fs::create_symlink (pathOf (file), pathOf (link));
    fs::permissions (pathOf (file), permissions);

    ASSERT_TRUE (save (link, "new"));

    EXPECT_EQ (file.loadFileAsString(), "new");
    EXPECT_TRUE (link.isSymbolicLink());
    EXPECT_EQ (fs::status (pathOf (file)).permissions(), permissions);
}

TEST_F (FileReplacement, AFullDiskKeepsTheOldFile)
{
    const auto saveOnFullDisk = [this]
    {
        const test::FullDisk disk (100);
        return save (file, std::string (101, 'x'));
    };

    expectRefused (saveOnFullDisk(), "File too large");
}

TEST_F (FileReplacement, AReadOnlyPlaceKeepsTheOldFile)
{
    for (const auto& protectedItem : { file, folder })
    {
        fs::permissions (pathOf (protectedItem), fs::perms::owner_write, fs::perm_options::remove);
        expectRefused (save (file, "new"), "Permission denied");
        fs::permissions (pathOf (protectedItem), fs::perms::owner_write, fs::perm_options::add);
    }

    expectRefused (save (folder, "new"), "Is a directory");
    expectRefused (save (folder.getChildFile ("missing/patch"), "new"), "No such file or directory");
}

TEST_F (FileReplacement, ASiblingThatAKillLeftIsRemovedAndReplacesNothing)
{
    const auto abandoned = folder.getChildFile (".saving-1"), underWay = folder.getChildFile (".saving-2"),
               justCreated = folder.getChildFile (".saving-3");
    const auto anHourAgo = juce::Time::getCurrentTime() - juce::RelativeTime::hours (1);

    for (const auto& sibling : { abandoned, underWay, justCreated })
        ASSERT_TRUE (sibling.replaceWithText ("a whole new content"));

    ASSERT_TRUE (abandoned.setLastModificationTime (anHourAgo) && underWay.setLastModificationTime (anHourAgo));
    ASSERT_TRUE (folder.getChildFile (".saving-folder").createDirectory());

    // Another process writing the sibling holds a lock on it.
    const platform::FileDescriptor writer (::open (pathOf (underWay).c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_EQ (::flock (writer.get(), LOCK_EX), 0);

    platform::removeAbandonedWrites (folder);

    EXPECT_FALSE (abandoned.exists());
    EXPECT_TRUE (underWay.existsAsFile());
    EXPECT_TRUE (justCreated.existsAsFile()) << "a write in another process may not have locked it yet";
    EXPECT_TRUE (folder.getChildFile (".saving-folder").isDirectory());
    EXPECT_EQ (file.loadFileAsString(), "the old content");
}

TEST (FileTimes, TellApartSavesWithinOneMillisecond)
{
    using namespace std::chrono_literals;

    const auto file = test::getHome().getChildFile ("patch");
    EXPECT_FALSE (platform::getModificationTime (file).has_value());

    ASSERT_TRUE (file.create());
    const platform::FileTime time (1'700'000'000s + 123us);
    fs::last_write_time (pathOf (file), std::chrono::file_clock::from_sys (time));

    EXPECT_EQ (platform::getModificationTime (file), time);
}

TEST (PrivateFolder, IsClosedToOthersAndAvoidsAPlantedLink)
{
    const auto shared = test::getHome().getChildFile ("tmp");
    ASSERT_TRUE (shared.createDirectory());
    const test::ScopedEnvironment temporary ("TMPDIR", shared.getFullPathName());

    const auto folder = platform::getPrivateTempFolder ("Product");
    EXPECT_EQ (folder.getParentDirectory(), shared);
    EXPECT_EQ (fs::status (pathOf (folder)).permissions(), fs::perms::owner_all);

    ASSERT_TRUE (folder.deleteFile());
    fs::create_directory_symlink (pathOf (shared), pathOf (folder));

    const auto fallback = platform::getPrivateTempFolder ("Product");
    EXPECT_FALSE (fallback.isAChildOf (shared));
    EXPECT_EQ (fs::status (pathOf (fallback)).permissions(), fs::perms::owner_all);
}
