// The preset editor of the built program, used with the mouse and heard through JACK.

#include "app/OnlineUtils.h"
#include "e2e/StandaloneFixture.h"
#include "online/FakeForum.h"
#include "online/ForumManager.h"
#include "support/Presets.h"

#include <iostream>

using test::Program;
using test::Standalone;
using test::StandaloneWithJack;

namespace
{
/** What the ear hears of the tone: its level, its distortion, and how loud its harmonics from 7 kHz up are beside
    it, all in dB. */
struct Sound
{
    double level = 0.0, distortion = 0.0, upperHarmonics = 0.0;
};

Sound analyse (test::Samples heard)
{
    const auto rate = (double) test::JackServer::sampleRate;
    const auto fundamental = test::ToneClient::frequency;
    const auto level = test::levelAtDb (heard, fundamental, rate);
    double upper = 0.0;

    for (int harmonic = 7; harmonic <= 20; ++harmonic)
        upper += std::pow (10.0, test::levelAtDb (heard, harmonic * fundamental, rate) / 10.0);

    return { level, test::thdDb (heard, fundamental, rate), 10.0 * std::log10 (upper + 1.0e-30) - level };
}

std::ostream& operator<< (std::ostream& out, const Sound& sound)
{
    return out << "level " << sound.level << " dB, distortion " << sound.distortion << " dB, harmonics from 7 kHz "
               << sound.upperHarmonics << " dB";
}

class EditorInProgram : public StandaloneWithJack
{
protected:
    EditorInProgram()
    {
        // No wizard and no question about the device, which would hold the mouse and the keys.
        setSetting ("vyr.audio.device.selected", "1");
        setSetting ("vyr.dont.show.quick-start", "1");
    }

    /** The main window's id, for pointing inside it. */
    static juce::String getWindowId()
    {
        return xdotoolOutput ("search --onlyvisible --name ^Korvane.Vorda").upToFirstOccurrenceOf ("\n", false, false);
    }

    /** Presses the left button at one point of the main window, moves in steps to another and lets go there. */
    static bool drag (juce::Point<int> from, juce::Point<int> to)
    {
        const auto window = getWindowId();
        const auto moveTo = [&] (juce::Point<int> p)
        { return xdotool ("mousemove --window " + window + " " + juce::String (p.x) + " " + juce::String (p.y)); };

        if (! moveTo (from) || ! xdotool ("mousedown 1"))
            return false;

        constexpr int steps = 12;

        for (int step = 1; step <= steps; ++step)
        {
            juce::Thread::sleep (40);
            moveTo (from + (to - from) * step / steps);
        }

        juce::Thread::sleep (300);
        return xdotool ("mouseup 1");
    }

    /** Waits for the started program's window and for its sound to come back through JACK. */
    bool waitUntilPlaying()
    {
        return test::waitUntil ([&] { return tone.connectTo ("JUCEJack"); }) && findWindow()
               && test::waitUntil ([&] { return listenUntilSteady().level > -60.0; });
    }

    /** Waits until the sound has settled after a change: two listens in a row that agree. */
    Sound listenUntilSteady()
    {
        auto last = analyse (tone.listen());

        for (int attempt = 0; attempt < 20; ++attempt)
        {
            const auto now = analyse (tone.listen());

            if (std::abs (now.level - last.level) < 0.2 && std::abs (now.distortion - last.distortion) < 0.5)
                return now;

            last = now;
        }

        return last;
    }
};
} // namespace

// Where the default window puts what the user reaches for, in its own coordinates.
constexpr juce::Point<int> firstPaletteCard { 1241, 235 }, ampsCategory { 1184, 101 }, cabinetsCategory { 1222, 101 },
    middleOfTheChain { 701, 318 }, endOfTheChain { 900, 318 }, masterFader { 989, 23 }, onlineTab { 128, 63 },
    firstOnlineRow { 420, 448 }, returnToEditor { 97, 23 };

TEST_F (EditorInProgram, ADriveAnAmplifierAndACabinetDraggedIntoTheChainAreHeardAndKeptOverARestart)
{
    // The drive is the user's one favourite, which the palette shows first.
    const auto ranks = test::getHome().getChildFile (".config/Brisko/Shared/Vorda.rank");
    ASSERT_TRUE (ranks.getParentDirectory().createDirectory());
    ASSERT_TRUE (ranks.replaceWithText ("<known_values><rank uid=\"000B0200\" value=\"1\"/></known_values>"));
    setSetting ("kvvrd_cat", "1024");

    Sound built;
    {
        Program program (executable);
        ASSERT_TRUE (waitUntilPlaying());
        juce::Thread::sleep (1500);

        ASSERT_TRUE (findWindow());
        ASSERT_TRUE (xdotool ("key ctrl+Delete"));
        const auto empty = listenUntilSteady();
        std::cout << "empty chain: " << empty << "\n";
        EXPECT_NEAR (empty.level, test::toDb (amplitude), 1.0);
        EXPECT_LT (empty.distortion, -50.0);

        ASSERT_TRUE (drag (firstPaletteCard, middleOfTheChain));
        const auto driven = listenUntilSteady();
        std::cout << "with the drive: " << driven << "\n";
        EXPECT_GT (driven.distortion, empty.distortion + 20.0);

        ASSERT_TRUE (xdotool ("mousemove --window " + getWindowId() + " " + juce::String (ampsCategory.x) + " "
                              + juce::String (ampsCategory.y) + " click 1"));
        juce::Thread::sleep (500);
        ASSERT_TRUE (drag (firstPaletteCard, endOfTheChain));
        const auto amplified = listenUntilSteady();
        takeScreenSnapshot ("standalone-chain-amplified");
        std::cout << "with the amplifier: " << amplified << "\n";
        EXPECT_GT (std::abs (amplified.level - driven.level) + std::abs (amplified.distortion - driven.distortion),
                   2.0);

        ASSERT_TRUE (xdotool ("mousemove --window " + getWindowId() + " " + juce::String (cabinetsCategory.x) + " "
                              + juce::String (cabinetsCategory.y) + " click 1"));
        juce::Thread::sleep (500);
        ASSERT_TRUE (drag (firstPaletteCard, endOfTheChain));
        built = listenUntilSteady();
        std::cout << "with the cabinet: " << built << "\n";
        EXPECT_LT (built.upperHarmonics, amplified.upperHarmonics - 6.0) << "a cabinet takes the highs";
        takeScreenSnapshot ("standalone-chain-built");

        ASSERT_TRUE (findWindow());
        ASSERT_TRUE (xdotool ("key ctrl+s"));
        juce::Thread::sleep (1000);
        EXPECT_EQ (quit (program), 0);
    }

    Program again (executable);
    ASSERT_TRUE (waitUntilPlaying());
    juce::Thread::sleep (1500);
    const auto restored = listenUntilSteady();
    std::cout << "after a restart: " << restored << "\n";
    takeScreenSnapshot ("standalone-chain-restored");
    EXPECT_NEAR (restored.level, built.level, 1.0);
    EXPECT_NEAR (restored.distortion, built.distortion, 2.0);
    EXPECT_NEAR (restored.upperHarmonics, built.upperHarmonics, 3.0);
    EXPECT_EQ (quit (again), 0);
}

TEST_F (EditorInProgram, TheToolbarsMasterFaderSetsTheLevelOfWhatComesOut)
{
    Program program (executable);
    ASSERT_TRUE (waitUntilPlaying());
    juce::Thread::sleep (1500);

    // With an empty chain the tone comes back as it went in.
    ASSERT_TRUE (findWindow());
    ASSERT_TRUE (xdotool ("key ctrl+Delete"));
    const auto unity = listenUntilSteady();
    EXPECT_NEAR (unity.level, test::toDb (amplitude), 0.2);

    // Down by a sixth of the fader's length, and a double click back to 0 dB.
    ASSERT_TRUE (drag (masterFader, masterFader - juce::Point<int> (15, 0)));
    const auto lowered = listenUntilSteady();
    // A loaded machine may take the two clicks as single ones, as a player's slow double click would be.
    auto restored = lowered;

    for (int attempt = 0; attempt < 3 && std::abs (restored.level - unity.level) > 0.2; ++attempt)
    {
        ASSERT_TRUE (xdotool ("mousemove --window " + getWindowId() + " " + juce::String (masterFader.x - 15) + " "
                              + juce::String (masterFader.y) + " click --repeat 2 --delay 40 1"));
        restored = listenUntilSteady();
    }

    takeScreenSnapshot ("standalone-master-fader");

    std::cout << "master fader at 0 dB: " << unity.level << " dB, moved down: " << lowered.level
              << " dB, double-clicked: " << restored.level << " dB\n";
    EXPECT_LT (lowered.level, unity.level - 3.0);
    EXPECT_LT (lowered.distortion, -50.0) << "the fader only scales";
    EXPECT_NEAR (restored.level, unity.level, 0.2);

    // The emptied preset is put back, so that quitting asks nothing; discarding asks first.
    ASSERT_TRUE (findWindow());
    ASSERT_TRUE (xdotool ("key ctrl+shift+z"));
    juce::Thread::sleep (1000);
    ASSERT_TRUE (xdotool ("key Return"));
    EXPECT_GT (listenUntilSteady().distortion, -50.0);
    EXPECT_EQ (quit (program), 0);
}

TEST_F (EditorInProgram, TheFirstWindowKeepsTheToolsPanelOpenAndOnlyANearlySmallestOneLaysItOverThePage)
{
    for (const auto& [position, staysOpen] :
         { std::pair ("", true), std::pair ("0 0 1024 640", false), std::pair ("0 0 1920 1040", true) })
    {
        SCOPED_TRACE (position);
        setSetting ("wnd.pos", position);
        setSetting ("tools.sidebar.state", "1");

        // Started, the program gives the focus to the page, so a panel laid over it closes.
        Program program (executable);
        ASSERT_TRUE (findWindow());
        juce::Thread::sleep (3000);
        const auto name = juce::String (position).isEmpty() ? juce::String ("default") : juce::String (position);
        takeScreenSnapshot ("standalone-window-" + name.replaceCharacter (' ', '-'));
        EXPECT_EQ (quit (program), 0);
        EXPECT_EQ (getSetting ("tools.sidebar.state"), staysOpen ? "1" : "3");
    }
}

TEST_F (EditorInProgram, TheOnlineTabListsThePresetsOfTheSiteAndPlaysTheChosenOneUntilTheBrowserCloses)
{
    test::FakeForum forum;
    forum.acceptAnyLogin();

    const auto file = test::presetFileBytes (test::makeRichPreset());
    ASSERT_FALSE (file.empty());
    forum.shareAPresetBesideABrokenOne ("Glass", file);
    setSetting (cmn::OnlineUtils::siteAddressKey, forum.getAddress());
    setSetting (cmn::ForumManager::clientKeySetting, "0123456789abcdef0123456789abcdef");

    Program program (executable);
    ASSERT_TRUE (waitUntilPlaying());
    juce::Thread::sleep (1500);
    const auto own = listenUntilSteady();
    std::cout << "the cell's own preset: " << own << "\n";

    const auto clickAt = [&] (juce::Point<int> p)
    {
        return xdotool ("mousemove --window " + getWindowId() + " " + juce::String (p.x) + " " + juce::String (p.y)
                        + " click 1");
    };

    // The browser starts on an empty chain and lists the one preset that reads. A click that a window of the start
    // has taken is given again.
    for (int attempt = 0; attempt < 5 && forum.requests ("get_threads").empty(); ++attempt)
    {
        ASSERT_TRUE (findWindow());
        ASSERT_TRUE (clickAt (onlineTab));

        for (int wait = 0; wait < 100 && forum.requests ("get_threads").empty(); ++wait)
            juce::Thread::sleep (50);
    }

    const auto listed = test::waitUntil ([&] { return forum.requests ("attachment_data").size() >= 2; });
    ASSERT_TRUE (listed);
    juce::Thread::sleep (1500);
    const auto empty = listenUntilSteady();
    std::cout << "in the browser: " << empty << "\n";
    EXPECT_NEAR (empty.level, test::toDb (amplitude), 1.0);
    EXPECT_LT (empty.distortion, -50.0);
    takeScreenSnapshot ("standalone-online-browser");

    ASSERT_TRUE (clickAt (firstOnlineRow));
    juce::Thread::sleep (1500);
    const auto shared = listenUntilSteady();
    std::cout << "the shared preset: " << shared << "\n";
    EXPECT_GT (shared.distortion, empty.distortion + 20.0);
    takeScreenSnapshot ("standalone-online-browser-selected");

    // Leaving brings back the cell as it was.
    ASSERT_TRUE (clickAt (returnToEditor));
    juce::Thread::sleep (1500);
    const auto back = listenUntilSteady();
    std::cout << "back in the editor: " << back << "\n";
    // The cell's own preset moves its level by a few dB over time, but it is neither the empty chain nor the shared
    // one.
    EXPECT_GT (back.distortion, empty.distortion + 20.0);
    EXPECT_LT (std::abs (back.level - own.level), std::abs (back.level - shared.level));
    EXPECT_NEAR (back.level, own.level, 4.0);

    EXPECT_EQ (forum.requests ("get_threads").size(), 1u);
    EXPECT_EQ (quit (program), 0);
}
