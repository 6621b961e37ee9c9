// The built program on a desktop with a window manager, driven as a user would.

#include "e2e/Program.h"
#include "support/MessageLoop.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>
#include <juce_data_structures/juce_data_structures.h>

#include <csignal>

namespace
{
using test::Program;

class Standalone : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (test::waitUntil ([&] { return windowManagerIsReady.exists(); }));
    }

    static bool xdotool (const juce::String& arguments)
    {
        return Program (juce::StringArray::fromTokens ("xdotool " + arguments, false)).waitForExitCode() == 0;
    }

    /** Waits for the main window and gives it the focus. */
    static bool findWindow()
    {
        return xdotool ("search --sync --onlyvisible --name ^Korvane.Vorda windowactivate --sync");
    }
    static bool closeWindow() { return findWindow() && xdotool ("key alt+F4"); }

    juce::String getSetting (const char* key) const { return juce::PropertiesFile (settingsFile, {}).getValue (key); }

    const juce::String executable = test::getBuildOutput ("Korvane-Vorda-Standalone");
    const juce::File settingsFile = test::getHome().getChildFile (".config/Brisko/Korvane Vorda/_app.cfg");
    const juce::File windowManagerIsReady = test::getHome().getChildFile ("ready");
    const Program windowManager { juce::StringArray { "openbox", "--startup",
                                                      "touch " + windowManagerIsReady.getFullPathName().quoted() } };
};
} // namespace

TEST_F (Standalone, StartsWritesItsSettingsAndQuitsCleanly)
{
    Program program (executable);

    ASSERT_TRUE (closeWindow());
    EXPECT_EQ (program.waitForExitCode(), 0);
    EXPECT_TRUE (getSetting ("wnd.pos").contains (" 1366 800")) << settingsFile.loadFileAsString();
}

TEST_F (Standalone, ASecondStartHandsAnAbsolutePathWithSpacesToTheFirst)
{
    const auto preset = test::getHome().getChildFile ("my presets/Lead in F# on a 12\" cab.kvvrd");
    ASSERT_TRUE (preset.create());

    Program first (executable);
    ASSERT_TRUE (findWindow());

    Program second (
        { "env", "--chdir", preset.getParentDirectory().getFullPathName(), executable, preset.getFileName() });
    EXPECT_EQ (second.waitForExitCode(), 0);

    ASSERT_TRUE (closeWindow());
    EXPECT_EQ (first.waitForExitCode(), 0);
    EXPECT_EQ (getSetting ("recent_vyr.preset_files"), "file://" + preset.getFullPathName());
}

TEST_F (Standalone, ACrashEndsWithExitCodeOneAndDoesNotBlockTheNextStart)
{
    Program crashing (executable);
    ASSERT_TRUE (findWindow());
    crashing.sendSignal (SIGSEGV);
    EXPECT_EQ (crashing.waitForExitCode(), 1);

    ASSERT_TRUE (test::waitUntil ([] { return ! xdotool ("search --name ^Korvane.Vorda getwindowpid"); }));

    Program next (executable);
    EXPECT_TRUE (closeWindow());
    EXPECT_EQ (next.waitForExitCode(), 0);
}

TEST_F (Standalone, WithoutADisplayItEndsInGoodOrder)
{
    EXPECT_EQ (Program ({ "env", "DISPLAY=none", executable }).waitForExitCode(), 2);
    EXPECT_FALSE (settingsFile.exists());
}
