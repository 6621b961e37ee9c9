// The preset editor of the built program, used with the mouse and heard through JACK.

#include "app/OnlineUtils.h"
#include "e2e/StandaloneFixture.h"
#include "online/FakeForum.h"
#include "online/ForumManager.h"
#include "support/Presets.h"

#include <csignal>
#include <iostream>
#include <map>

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

// Where the default window puts what the user reaches for, in its own coordinates.
constexpr juce::Point<int> firstPaletteCard { 1241, 235 }, ampsCategory { 1184, 101 }, cabinetsCategory { 1222, 101 },
    middleOfTheChain { 701, 318 }, endOfTheChain { 900, 318 }, masterFader { 989, 23 }, onlineTab { 128, 63 },
    firstOnlineRow { 420, 448 }, returnToEditor { 97, 23 };

class EditorInProgram : public StandaloneWithJack
{
protected:
    EditorInProgram()
    {
        // No wizard and no question about the device, which would hold the mouse and the keys.
        setSetting ("vyr.audio.device.selected", "1");
        setSetting ("vyr.dont.show.quick-start", "1");
        // The palette and the tools open, as a returning user may keep them, where the points below lie; a first
        // start folds both.
        setSetting ("right.sidebar.state", "1");
        setSetting ("tools.sidebar.state", "1");
    }

    /** The main window's id, for pointing inside it. The search finds nothing when a window that it looks at, such as
        a tooltip, closes meanwhile, and is made again. */
    static juce::String getWindowId()
    {
        juce::String id;
        const auto found = test::waitUntil (
            [&]
            {
                id = xdotoolOutput ("search --onlyvisible --name ^Korvane.Vorda")
                         .upToFirstOccurrenceOf ("\n", false, false);
                return id.isNotEmpty() && id.containsOnly ("0123456789");
            });
        return found ? id : juce::String();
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

        // At the pace of a hand, with a rest on the target before letting go.
        for (int step = 1; step <= steps; ++step)
        {
            juce::Thread::sleep (40);
            moveTo (from + (to - from) * step / steps);
        }

        juce::Thread::sleep (300);
        return xdotool ("mouseup 1");
    }

    /** Clicks a category of the palette and waits until its first card shows another effect: the palette changes on a
        later turn of the program's loop, and a drag that came first would take a card of the category before. */
    static bool showCategory (juce::Point<int> category)
    {
        const auto window = getWindowId();
        const auto firstCard = juce::Rectangle<int> (80, 40).withCentre (firstPaletteCard);
        const auto before = getWindowPixels (window, firstCard);

        return ! before.isEmpty()
               && xdotool ("mousemove --window " + window + " " + juce::String (category.x) + " "
                           + juce::String (category.y) + " click 1")
               && test::waitUntil ([&] { return getWindowPixels (window, firstCard) != before; });
    }

    /** Makes the drive the user's one favourite, which the palette shows first. */
    bool putTheDriveFirstInThePalette() const
    {
        const auto ranks = test::getHome().getChildFile (".config/Brisko/Shared/Vorda.rank");
        setSetting ("kvvrd_cat", "1024");
        return ranks.getParentDirectory().createDirectory()
               && ranks.replaceWithText ("<known_values><rank uid=\"000B0200\" value=\"1\"/></known_values>");
    }

    /** Gives the main window a key until another window, such as a question, takes the focus from it. */
    bool pressUntilAsked (const char* key, const juce::String& mainWindow, Program& program)
    {
        return pressUntil (key,
                           [&]
                           {
                               const auto focused = xdotoolOutput ("getwindowfocus");
                               return program.isRunning() && focused.isNotEmpty() && focused != mainWindow;
                           });
    }

    /** True while the chain is empty: the tone comes back as it went in. */
    bool isClean() { return analyse (tone.listen()).distortion < -50.0; }

    /** Waits for the started program's window and for its sound to come back through JACK. */
    bool waitUntilPlaying()
    {
        return test::waitUntil ([&] { return tone.connectTo ("JUCEJack"); }) && findWindow()
               && test::waitUntil ([&] { return listenUntilSteady().level > -60.0; });
    }

    /** Waits until the sound differs from what it was: a change to the chain is heard a little after it is made, and
        until then the sound before it would pass for steady. */
    [[nodiscard]] bool waitForChangeFrom (const Sound& before)
    {
        return test::waitUntil (
            [&]
            {
                const auto now = analyse (tone.listen());
                return std::abs (now.level - before.level) > 1.0 || std::abs (now.distortion - before.distortion) > 2.0
                       || std::abs (now.upperHarmonics - before.upperHarmonics) > 3.0;
            });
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

TEST_F (EditorInProgram, ADriveAnAmplifierAndACabinetDraggedIntoTheChainAreHeardAndKeptOverARestart)
{
    ASSERT_TRUE (putTheDriveFirstInThePalette());

    Sound built;
    {
        Program program (executable);
        ASSERT_TRUE (waitUntilPlaying());
        ASSERT_TRUE (pressUntil ("ctrl+Delete", [&] { return isClean(); }));
        const auto empty = listenUntilSteady();
        std::cout << "empty chain: " << empty << "\n";
        EXPECT_NEAR (empty.level, test::toDb (amplitude), 1.0);
        EXPECT_LT (empty.distortion, -50.0);

        ASSERT_TRUE (drag (firstPaletteCard, middleOfTheChain));
        ASSERT_TRUE (waitForChangeFrom (empty)) << "the drive is heard";
        const auto driven = listenUntilSteady();
        std::cout << "with the drive: " << driven << "\n";
        EXPECT_GT (driven.distortion, empty.distortion + 20.0);

        ASSERT_TRUE (showCategory (ampsCategory));
        ASSERT_TRUE (drag (firstPaletteCard, endOfTheChain));
        ASSERT_TRUE (waitForChangeFrom (driven)) << "the amplifier is heard";
        const auto amplified = listenUntilSteady();
        takeScreenSnapshot ("standalone-chain-amplified");
        std::cout << "with the amplifier: " << amplified << "\n";
        EXPECT_GT (std::abs (amplified.level - driven.level) + std::abs (amplified.distortion - driven.distortion),
                   2.0);

        ASSERT_TRUE (showCategory (cabinetsCategory));
        ASSERT_TRUE (drag (firstPaletteCard, endOfTheChain));
        ASSERT_TRUE (waitForChangeFrom (amplified)) << "the cabinet is heard";
        built = listenUntilSteady();
        std::cout << "with the cabinet: " << built << "\n";
        EXPECT_LT (built.upperHarmonics, amplified.upperHarmonics - 6.0) << "a cabinet takes the highs";
        takeScreenSnapshot ("standalone-chain-built");

        // The cells are kept in a folder of their own beside the settings that the user's programs share.
        const auto lastWritten = []
        {
            juce::Time newest;

            for (const auto& folder : test::getHome()
                                          .getChildFile (".config/Brisko/Shared")
                                          .findChildFiles (juce::File::findDirectories, false, "presets_vorda_*"))
                for (const auto& file : folder.findChildFiles (juce::File::findFiles, true))
                    newest = std::max (newest, file.getLastModificationTime());

            return newest;
        };
        const auto beforeSaving = lastWritten();
        ASSERT_TRUE (pressUntil ("ctrl+s", [&] { return lastWritten() > beforeSaving; })) << "the cell is saved";
        EXPECT_EQ (quit (program), 0);
    }

    Program again (executable);
    ASSERT_TRUE (waitUntilPlaying());
    const auto restored = listenUntilSteady();
    std::cout << "after a restart: " << restored << "\n";
    takeScreenSnapshot ("standalone-chain-restored");
    EXPECT_NEAR (restored.level, built.level, 1.0);
    EXPECT_NEAR (restored.distortion, built.distortion, 2.0);
    EXPECT_NEAR (restored.upperHarmonics, built.upperHarmonics, 3.0);
    EXPECT_EQ (quit (again), 0);
}

TEST_F (EditorInProgram, AnEditUnsavedWhenTheSystemEndsTheProgramPlaysInTheEditSlotAtTheNextStart)
{
    ASSERT_TRUE (putTheDriveFirstInThePalette());
    const auto shared = test::getHome().getChildFile (".config/Brisko/Shared");
    const auto readCells = [&]
    {
        std::map<juce::String, juce::MemoryBlock> cells;

        for (const auto& file : shared.findChildFiles (juce::File::findFiles, true, "*.kvvrd"))
            file.loadFileAsData (cells[file.getRelativePathFrom (shared)]);

        return cells;
    };

    std::map<juce::String, juce::MemoryBlock> cellsBefore;
    {
        Program program (executable);
        ASSERT_TRUE (waitUntilPlaying());
        ASSERT_FALSE (isClean()) << "the first cell shapes the tone";
        cellsBefore = readCells();
        ASSERT_FALSE (cellsBefore.empty());

        // The chain emptied and not saved, and then a logout.
        ASSERT_TRUE (pressUntil ("ctrl+Delete", [&] { return isClean(); }));
        program.sendSignal (SIGTERM);
        EXPECT_EQ (program.waitForExitCode(), 0) << "a quit in good order";
    }

    EXPECT_TRUE (readCells() == cellsBefore) << "the cell keeps what was saved in it";

    // Restored, the edit is as unsaved as before: its file stays while it plays, so that a crash would lose nothing,
    // and closing the window asks about it.
    Program again (executable);
    ASSERT_TRUE (waitUntilPlaying());
    EXPECT_TRUE (isClean()) << "the edit plays again";
    takeScreenSnapshot ("standalone-edit-kept");
    EXPECT_EQ (test::getHome().findChildFiles (juce::File::findFiles, true, "edit_slot.kvvrd").size(), 1);

    const auto mainWindow = getWindowId();
    const auto backInTheWindow = [&]
    {
        return test::waitUntil (
            [&] { return getWindowId() == mainWindow && xdotoolOutput ("getwindowfocus") == mainWindow; });
    };
    ASSERT_TRUE (pressUntilAsked ("alt+F4", mainWindow, again)) << "the question";

    // Escape stays with the edit.
    ASSERT_TRUE (xdotool ("key Escape"));
    EXPECT_TRUE (backInTheWindow());
    EXPECT_TRUE (isClean());

    // A change to it that is discarded goes back to it, which is still kept and asked about.
    const auto kept = listenUntilSteady();
    ASSERT_TRUE (drag (firstPaletteCard, middleOfTheChain));
    ASSERT_TRUE (waitForChangeFrom (kept)) << "the drive is heard";
    ASSERT_TRUE (pressUntilAsked ("ctrl+shift+z", mainWindow, again)) << "whether to discard";
    ASSERT_TRUE (xdotool ("key Return"));
    EXPECT_TRUE (backInTheWindow());
    EXPECT_TRUE (test::waitUntil ([&] { return isClean(); })) << "back to the kept edit";
    EXPECT_EQ (test::getHome().findChildFiles (juce::File::findFiles, true, "edit_slot.kvvrd").size(), 1);
    EXPECT_TRUE (pressUntilAsked ("alt+F4", mainWindow, again)) << "the question at the quit";

    ASSERT_TRUE (xdotool ("key Escape"));
    EXPECT_TRUE (backInTheWindow());
    again.sendSignal (SIGTERM);
    EXPECT_EQ (again.waitForExitCode(), 0);
}

TEST_F (EditorInProgram, AnEditSlotThatNobodyChangedIsNotKeptWhenTheSystemEndsTheProgram)
{
    setSetting ("vyr.curr.preset", "128");

    {
        Program program (executable);
        ASSERT_TRUE (waitUntilPlaying());
        program.sendSignal (SIGTERM);
        EXPECT_EQ (program.waitForExitCode(), 0);
    }

    EXPECT_TRUE (test::getHome().findChildFiles (juce::File::findFiles, true, "edit_slot.kvvrd").isEmpty());

    // Nothing is left to ask about.
    Program again (executable);
    EXPECT_EQ (quit (again), 0);
}

TEST_F (EditorInProgram, TheToolbarsMasterFaderSetsTheLevelOfWhatComesOut)
{
    Program program (executable);
    ASSERT_TRUE (waitUntilPlaying());

    // With an empty chain the tone comes back as it went in.
    ASSERT_TRUE (pressUntil ("ctrl+Delete", [&] { return isClean(); }));
    const auto unity = listenUntilSteady();
    EXPECT_NEAR (unity.level, test::toDb (amplitude), 0.2);

    // Down by a sixth of the fader's length, and a double click back to 0 dB.
    ASSERT_TRUE (drag (masterFader, masterFader - juce::Point<int> (15, 0)));
    ASSERT_TRUE (waitForChangeFrom (unity)) << "the fader moved";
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

    // The emptied preset is put back, so that quitting asks nothing; discarding asks first, in a window of its own
    // that takes the focus.
    const auto mainWindow = getWindowId();
    ASSERT_TRUE (pressUntil ("ctrl+shift+z",
                             [&]
                             {
                                 const auto focused = xdotoolOutput ("getwindowfocus");
                                 return focused.isNotEmpty() && focused != mainWindow;
                             }))
        << "the question";
    ASSERT_TRUE (xdotool ("key Return"));
    EXPECT_TRUE (test::waitUntil ([&] { return ! isClean(); })) << "the preset is back";
    EXPECT_EQ (quit (program), 0);
}

TEST_F (EditorInProgram, TheFirstWindowKeepsTheToolsPanelOpenAndOnlyANearlySmallestOneLaysItOverThePage)
{
    // The start gives the focus to the page, so a panel laid over it closes, and then asks the site for the latest
    // version: a panel that the first window lays over the page has seen the focus leave it by then.
    constexpr auto versionDocument = "/korvane_vrd.json";
    test::FakeForum site;
    site.onGet (versionDocument, { 200, "{}" });
    setSetting (cmn::OnlineUtils::siteAddressKey, site.getAddress());
    setSetting ("vyr.check.updates.on.startup", "1");

    for (const auto& [position, staysOpen] :
         { std::pair ("", true), std::pair ("0 0 1024 640", false), std::pair ("0 0 1920 1040", true) })
    {
        SCOPED_TRACE (position);
        setSetting ("wnd.pos", position);
        setSetting ("tools.sidebar.state", "1");
        const auto checksBefore = site.countGets (versionDocument);

        Program program (executable);
        ASSERT_TRUE (findWindow());
        ASSERT_TRUE (test::waitUntil ([&] { return site.countGets (versionDocument) > checksBefore; }))
            << "the start has ended";

        // The program stores the panel's state a few seconds after it changes.
        if (! staysOpen)
        {
            EXPECT_TRUE (test::waitUntil ([&] { return getSetting ("tools.sidebar.state") == "3"; }))
                << "the panel has closed";
        }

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
    ASSERT_TRUE (test::waitUntil ([&] { return isClean(); })) << "the browser starts on an empty chain";
    const auto empty = listenUntilSteady();
    std::cout << "in the browser: " << empty << "\n";
    EXPECT_NEAR (empty.level, test::toDb (amplitude), 1.0);
    EXPECT_LT (empty.distortion, -50.0);
    takeScreenSnapshot ("standalone-online-browser");

    ASSERT_TRUE (clickAt (firstOnlineRow));
    ASSERT_TRUE (test::waitUntil ([&] { return ! isClean(); })) << "the chosen preset plays";
    const auto shared = listenUntilSteady();
    std::cout << "the shared preset: " << shared << "\n";
    EXPECT_GT (shared.distortion, empty.distortion + 20.0);
    takeScreenSnapshot ("standalone-online-browser-selected");

    // Leaving brings back the cell as it was.
    ASSERT_TRUE (clickAt (returnToEditor));
    // Both the shared preset and the cell's own distort: the cell's is back once the level is nearer its own.
    Sound back;
    EXPECT_TRUE (test::waitUntil (
        [&]
        {
            back = listenUntilSteady();
            return std::abs (back.level - own.level) < std::abs (back.level - shared.level);
        }));
    std::cout << "back in the editor: " << back << "\n";
    // The cell's own preset moves its level by a few dB over time, but it is neither the empty chain nor the shared
    // one.
    EXPECT_GT (back.distortion, empty.distortion + 20.0);
    EXPECT_NEAR (back.level, own.level, 4.0);

    EXPECT_EQ (forum.requests ("get_threads").size(), 1u);
    EXPECT_EQ (quit (program), 0);
}
