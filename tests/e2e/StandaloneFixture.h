#pragma once

#include "e2e/JackRig.h"
#include "support/Analysis.h"
#include "support/MessageLoop.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>
#include <juce_data_structures/juce_data_structures.h>

namespace test
{

/** The built program on a desktop with a window manager, with the settings of the test's home folder. */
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
        // xdotool ends on an X error when a window that it looks at closes meanwhile, like the progress window.
        return test::waitUntil (
            [] { return xdotool ("search --sync --onlyvisible --name ^Korvane.Vorda windowactivate --sync"); });
    }
    /** Closes the main window as a user does, and gives the exit code. A key that a window coming or going has taken,
        such as the progress window of the start, is given again. */
    static std::optional<int> quit (Program& program)
    {
        for (int attempt = 0; attempt < 5 && program.isRunning(); ++attempt)
        {
            if (findWindow())
                xdotool ("key alt+F4");

            for (int wait = 0; wait < 100 && program.isRunning(); ++wait)
                juce::Thread::sleep (50);
        }

        return program.waitForExitCode();
    }

    /** Gives the main window a key until what it does shows. A key that comes before the window takes keys, while the
        windows of the start come and go or before the editor has slid in, is lost; one that was taken shows within
        seconds, so the key is given again only when nothing has shown by then. */
    template <typename Done>
    static bool pressUntil (const char* key, Done&& done)
    {
        for (int attempt = 0; attempt < 5; ++attempt)
            if (findWindow() && xdotool (juce::String ("key ") + key)
                && test::waitUntil (done, std::chrono::seconds (6)))
                return true;

        return false;
    }

    /** What xdotool prints, without the line break. */
    static juce::String xdotoolOutput (const juce::String& arguments)
    {
        juce::ChildProcess process;
        return process.start ("xdotool " + arguments, juce::ChildProcess::wantStdOut)
                   ? process.readAllProcessOutput().trim()
                   : juce::String();
    }

    static juce::String getWindowPosition()
    {
        return xdotoolOutput ("search --onlyvisible --name ^Korvane.Vorda getwindowgeometry")
            .fromFirstOccurrenceOf ("Position: ", false, false)
            .upToFirstOccurrenceOf (" ", false, false);
    }

    /** Where the main window lies with the window manager's frame around it, on the screen; none until the window
        manager has told its frame. */
    static std::optional<juce::Rectangle<int>> getOuterBounds();

    /** The pixels of an area of a window, in the window's own coordinates, for seeing that it has changed. */
    static juce::MemoryBlock getWindowPixels (const juce::String& windowId, juce::Rectangle<int> area);

    /** If the environment variable VORDA_SNAPSHOTS names a folder, the screen is written there as <name>.png. */
    static void takeScreenSnapshot (const juce::String& name);

    /** Changes the settings as a user's earlier run would have left them. */
    void setSetting (const char* key, const juce::String& value) const
    {
        settingsFile.getParentDirectory().createDirectory();
        juce::PropertiesFile settings (settingsFile, {});
        settings.setValue (key, value);
        settings.save();
    }

    juce::String getSetting (const char* key) const { return juce::PropertiesFile (settingsFile, {}).getValue (key); }

    const juce::String executable = test::getBuildOutput ("Korvane-Vorda-Standalone");
    const juce::File settingsFile = test::getHome().getChildFile (".config/Brisko/Korvane Vorda/_app.cfg");
    const juce::File windowManagerIsReady = test::getHome().getChildFile ("ready");
    const Program windowManager { juce::StringArray { "openbox", "--startup",
                                                      "touch " + windowManagerIsReady.getFullPathName().quoted() } };
};

/** The same, with a JACK server of its own and a tone played into it. */
class StandaloneWithJack : public Standalone
{
protected:
    test::JackServer server;
    test::ToneClient tone { amplitude };

    static constexpr float amplitude = 0.1f;

    /** The level of the tone that comes back, in dB, or silenceDb. */
    double measureToneDb()
    {
        const auto heard = tone.listen();
        return test::levelAtDb (heard, test::ToneClient::frequency, test::JackServer::sampleRate);
    }
};

} // namespace test
