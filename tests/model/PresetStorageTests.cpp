#include "model/VyrPresetManager.h"
#include "support/CapturedLog.h"
#include "support/Hardship.h"
#include "support/Presets.h"
#include "support/TemporaryHome.h"
#include "support/TestServices.h"

#include <gmock/gmock.h>
#include <sys/wait.h>

namespace
{

using namespace vyr;

class PresetStorage : public testing::Test
{
protected:
    test::TestServices services;
    std::map<int, std::shared_ptr<VyrPresetData>> reloaded;
    VyrPresetManager manager { test::getCatalogue(), [this] (int cell, auto preset) { reloaded[cell] = preset; } };
    const std::shared_ptr<VyrPresetData> rich = test::makeRichPreset();
};

TEST_F (PresetStorage, AMissingFileIsMadeFromTheFactoryPresetAndADamagedOneIsLeftAlone)
{
    const auto file = test::getHome().getChildFile (".config/Brisko/Shared/presets_vorda_4.0/patch_005.kvvrd");

    EXPECT_TRUE (manager.loadPresetCell (5, true)->isEqual (*manager.getFactoryPreset (5)));
    ASSERT_TRUE (file.existsAsFile());

    ASSERT_TRUE (file.replaceWithText ("not a preset at all"));
    EXPECT_EQ (manager.loadPresetCell (5, false)->getName(), "Empty Preset");
    EXPECT_THAT (services.takeMessageTexts(), testing::IsEmpty());

    manager.loadPresetCell (5, true);
    EXPECT_THAT (services.takeMessageTexts(), testing::ElementsAre ("The preset data is corrupt."));
    EXPECT_EQ (file.loadFileAsString(), "not a preset at all");
}

TEST_F (PresetStorage, AFullDiskKeepsTheCellAndIsReported)
{
    ASSERT_TRUE (manager.savePresetCell (1, *rich));

    const test::CapturedLog log;
    const test::FullDisk fullDisk (20);
    EXPECT_FALSE (manager.savePresetCell (1, {}));
    EXPECT_EQ (services.takeMessages().size(), 1u);
    const auto logged = log.getLines();
    ASSERT_EQ (logged.size(), 1u) << "logged as well";
    EXPECT_TRUE (logged[0].startsWith ("Could not save " + manager.getPatchFilePath (1).getFullPathName() + ": "));

    for (int cell = 2; cell < 6; ++cell)
        manager.loadPresetCell (cell, false);

    EXPECT_EQ (services.takeMessages().size(), 1u);
    EXPECT_EQ (manager.restoreFactoryPreset (1).getErrorMessage(), "Unable to restore preset 1");
    EXPECT_TRUE (manager.loadPresetCell (1, true)->isEqual (*rich));
    EXPECT_TRUE (reloaded.empty());
}

TEST_F (PresetStorage, ReloadsWhatOthersChangeOrDeleteButNotItsOwnWrites)
{
    VyrPresetManager otherProgram (test::getCatalogue(), nullptr);

    for (int cell = 0; cell < 3; ++cell)
        manager.savePresetCell (cell, {});

    // Some file systems count time in ticks of several milliseconds.
    juce::Thread::sleep (20);
    manager.savePresetCell (0, *rich);
    otherProgram.savePresetCell (1, *rich);
    manager.getPatchFilePath (2).deleteFile();
    manager.setWatching (true);

    ASSERT_TRUE (test::waitUntil ([&] { return reloaded.contains (2); }));
    EXPECT_FALSE (reloaded.contains (0));
    EXPECT_TRUE (reloaded.at (1)->isEqual (*rich));
    EXPECT_TRUE (reloaded.at (2)->isEqual (*manager.getFactoryPreset (2)));
}

TEST_F (PresetStorage, AProcessKilledWhileSavingLeavesTheOldPresetOrTheNew)
{
    const auto large =
        test::makePreset ({ test::makeImpulseLoader (test::makeBlock ("IR", std::string (1 << 20, 1))) });
    ASSERT_TRUE (manager.savePresetCell (0, *rich));
    int numLarge = 0;

    for (int attempt = 0; attempt < 40 || numLarge == 0; ++attempt)
    {
        const auto child = fork();
        ASSERT_GE (child, 0);

        while (child == 0)
            for (const auto& preset : { large, rich })
                manager.savePresetCell (0, *preset);

        std::this_thread::sleep_for (std::chrono::microseconds (500 * attempt));
        kill (child, SIGKILL);
        waitpid (child, nullptr, 0);

        const auto found = manager.loadPresetCell (0, true);
        ASSERT_TRUE (found->isEqual (*large) || found->isEqual (*rich)) << attempt;
        numLarge += found->isEqual (*large) ? 1 : 0;
    }

    // The next start clears away the siblings that the kills cut off, and none of them replaces the cell.
    const auto folder = manager.getPatchFilePath (0).getParentDirectory();
    const auto findSiblings = [&] { return folder.findChildFiles (juce::File::findFiles, false, ".saving-*").size(); };
    ASSERT_TRUE (folder.getChildFile (".saving-0").replaceWithText ("a whole preset, perhaps"));
    const auto kept = manager.loadPresetCell (0, true);
    ASSERT_GT (findSiblings(), 0);

    // The start comes a while later: a sibling of the last minute may be a write in another process.
    for (const auto& sibling : folder.findChildFiles (juce::File::findFiles, false, ".saving-*"))
        sibling.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::hours (1));

    VyrPresetManager nextStart (test::getCatalogue(), nullptr);
    EXPECT_EQ (findSiblings(), 0);
    EXPECT_TRUE (nextStart.loadPresetCell (0, true)->isEqual (*kept));
}

TEST_F (PresetStorage, CellNumbersFollowTheSetting)
{
    EXPECT_EQ (VyrPresetManager::getCellNumberText (39), "10D");

    for (const auto& [stored, text] : { std::pair (0, "005"), { -3, "005" }, { 7, "02B" } })
    {
        services.getSettings().setValue ("vyr.preset.num.format", stored);
        EXPECT_EQ (VyrPresetManager::getCellNumberText (5), text);
    }
}

} // namespace
