#include "support/HeadlessEngine.h"
#include "support/Screen.h"
#include "support/TemporaryHome.h"

#include <gmock/gmock.h>

namespace
{

using namespace vyr;
using testing::ElementsAre;

/** The restore's progress window, as the user sees it, and its cancel button. */
TEST (RestoreWindow, ShowsTheDeviceAndCancelsWithWhatIsRestoredKept)
{
    const test::ScopedLook look;
    test::HeadlessEngine engine;
    engine.services->registerRecentKind (VyrFileManager::backupKind);
    auto& files = engine.getDevice().getFileManager();

    PresetFile backup;

    for (int cell = 0; cell < PresetCells::numCells; ++cell)
    {
        const auto preset = VyrPresetData::createEmpty();
        preset->setName ("Restored " + juce::String (cell));
        backup.entries.push_back (VyrPresetInfo::fillFromDevice (cell, *preset));
    }

    const auto file = test::getHome().getChildFile ("Cancelled.kvvrd_Backup");
    ASSERT_TRUE (writePresetFile (file, backup).wasOk());
    ASSERT_TRUE (files.restoreBackupFromFile (file));

    juce::Component::SafePointer<juce::Component> window;
    ASSERT_TRUE (test::waitUntil ([&] { return (window = juce::Component::getCurrentlyModalComponent()) != nullptr; }));
    ASSERT_TRUE (test::waitUntil ([&] { return engine->getPresetName (10) == "Restored 10"; }));

    const auto* alert = dynamic_cast<juce::AlertWindow*> (window.getComponent());
    ASSERT_NE (alert, nullptr);
    EXPECT_EQ (alert->getName(), "Restoring \"Vorda\" backup...");
    test::takeSnapshot (*window, "restore-progress");
    EXPECT_FALSE (engine->isProcessingActive());

    test::find<juce::TextButton> (*window).triggerClick();
    ASSERT_TRUE (test::waitUntil ([&] { return ! files.isRestoring(); }));
    EXPECT_THAT (engine.services->takeMessageTexts(), ElementsAre ("Reading \"Vorda\": canceled by user"));
    EXPECT_TRUE (engine->isProcessingActive());
    EXPECT_EQ (engine->getPresetName (0), "Restored 0");
    EXPECT_NE (engine->getPresetName (127), "Restored 127");
}

} // namespace
