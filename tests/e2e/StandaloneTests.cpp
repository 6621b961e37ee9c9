// The built program on a desktop with a window manager, driven as a user would.

#include "app/FrameWndBase.h"
#include "e2e/StandaloneFixture.h"
#include "support/HeadlessEngine.h"
#include "tools/recorder/VyrRecorder.h"
#include "tools/transport/VyrTransport.h"

#include <algorithm>
#include <csignal>
#include <numeric>
#include <sstream>

using test::Program;
using test::Standalone;
using test::StandaloneWithJack;

TEST_F (Standalone, StartsWritesItsSettingsAndQuitsCleanly)
{
    Program program (executable);

    EXPECT_EQ (quit (program), 0);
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

    EXPECT_EQ (quit (first), 0);
}

TEST_F (Standalone, ACrashEndsWithExitCodeOneAndDoesNotBlockTheNextStart)
{
    Program crashing (executable);
    ASSERT_TRUE (findWindow());
    crashing.sendSignal (SIGSEGV);
    EXPECT_EQ (crashing.waitForExitCode(), 1);

    ASSERT_TRUE (test::waitUntil ([] { return ! xdotool ("search --name ^Korvane.Vorda getwindowpid"); }));

    Program next (executable);
    EXPECT_EQ (quit (next), 0);
}

TEST_F (Standalone, WithoutADisplayItEndsInGoodOrder)
{
    EXPECT_EQ (Program ({ "env", "DISPLAY=none", executable }).waitForExitCode(), 2);
    EXPECT_FALSE (settingsFile.exists());
}

TEST_F (Standalone, WithoutAnAudioServerItStartsStaysResponsiveAndQuits)
{
    setenv ("JACK_DEFAULT_SERVER", "vorda-nowhere", 1);
    const auto terminal = test::getHome().getChildFile ("terminal.txt");
    Program program ({ "sh", "-c", "exec \"$0\" >\"$1\" 2>&1", executable, terminal.getFullPathName() });
    ASSERT_TRUE (findWindow());

    // Long enough for the start-up command and the opening of the device.
    juce::Thread::sleep (4000);
    EXPECT_TRUE (program.isRunning());
    EXPECT_TRUE (xdotool ("key ctrl+m"));
    takeScreenSnapshot ("standalone-without-audio");

    EXPECT_EQ (quit (program), 0);
    unsetenv ("JACK_DEFAULT_SERVER");

    // It asks JACK for its ports at every start; where the player has not chosen JACK, what libjack says of the
    // missing server stays out of the terminal.
    EXPECT_FALSE (terminal.loadFileAsString().containsIgnoreCase ("jack")) << terminal.loadFileAsString();
}

TEST_F (Standalone, WhereThePlayerChoseJackItsMessagesReachTheTerminal)
{
    setSetting ("audio.device.state", "<DEVICESETUP deviceType=\"JACK\"/>");
    setSetting ("vyr.audio.device.selected", "1");
    setenv ("JACK_DEFAULT_SERVER", "vorda-nowhere", 1);
    const auto terminal = test::getHome().getChildFile ("terminal.txt");
    Program program ({ "sh", "-c", "exec \"$0\" >\"$1\" 2>&1", executable, terminal.getFullPathName() });
    ASSERT_TRUE (findWindow());
    EXPECT_TRUE (test::waitUntil ([&] { return terminal.loadFileAsString().contains ("jack server is not running"); }))
        << terminal.loadFileAsString();

    EXPECT_EQ (quit (program), 0);
    unsetenv ("JACK_DEFAULT_SERVER");
}

TEST_F (Standalone, KeepsItsPlaceAndTheUsersKeysOverARestart)
{
    const auto globalOutputOnG = "<KEYMAPPINGS basedOnDefaults=\"1\"><MAPPING commandId=\"27a6\" "
                                 "description=\"Global output On/Off\" key=\"ctrl + G\"/></KEYMAPPINGS>";
    setSetting ("sortcuts", globalOutputOnG);

    juce::String movedTo;
    {
        Program program (executable);
        ASSERT_TRUE (findWindow());
        ASSERT_TRUE (xdotool ("search --onlyvisible --name ^Korvane.Vorda windowmove --sync 60 90"));
        ASSERT_TRUE (test::waitUntil ([&] { return (movedTo = getWindowPosition()).isNotEmpty(); }));
        EXPECT_EQ (quit (program), 0);
    }

    const auto stored = juce::parseXML (getSetting ("sortcuts"));
    ASSERT_NE (stored, nullptr);
    EXPECT_EQ (stored->getChildElement (0)->getStringAttribute ("key"), "ctrl + G");

    Program again (executable);
    ASSERT_TRUE (findWindow());
    EXPECT_EQ (getWindowPosition(), movedTo);
    EXPECT_EQ (quit (again), 0);
}

TEST_F (Standalone, OpensStartAfterStartAtTheSizeAndPlaceWhereItWasLeft)
{
    setSetting ("vyr.audio.device.selected", "1");
    setSetting ("vyr.dont.show.quick-start", "1");
    const auto display = juce::StringArray::fromTokens (xdotoolOutput ("getdisplaygeometry"), false);
    const juce::Rectangle<int> screen (display[0].getIntValue(), display[1].getIntValue());
    ASSERT_FALSE (screen.isEmpty());

    // What the program stored is the inside of the window and the frame that the window manager drew around it.
    const auto storedOuter = [this]() -> std::optional<juce::Rectangle<int>>
    {
        const auto place = cmn::FrameWndBase::parseStateText (getSetting ("wnd.pos"));
        return place.bounds && place.frame ? std::optional (place.frame->addedTo (*place.bounds)) : std::nullopt;
    };

    struct Case
    {
        const char* window;
        juce::String firstPlace; // none for a new player's
        bool bySignal;
    };

    for (const auto& [window, firstPlace, bySignal] : {
             Case { "a new player's", {}, false },
             Case { "a new player's", {}, true },
             Case { "one as large as the display", screen.toString(), false },
             Case { "one as large as the display", screen.toString(), true },
         })
    {
        SCOPED_TRACE (juce::String (window) + (bySignal ? ", ended by SIGTERM" : ", closed with alt+F4"));
        {
            juce::PropertiesFile settings (settingsFile, {});
            if (firstPlace.isEmpty())
                settings.removeValue ("wnd.pos");
            else
                settings.setValue ("wnd.pos", firstPlace);

            settings.save();
        }

        std::optional<juce::Rectangle<int>> left;

        for (int start = 1; start <= 4; ++start)
        {
            SCOPED_TRACE ("start " + juce::String (start));
            Program program (executable);
            ASSERT_TRUE (findWindow());

            // The first start keeps the frame on the display; the next ones open where the last one was left.
            const auto expected =
                left.has_value() ? left : (firstPlace.isEmpty() ? std::nullopt : std::optional (screen));
            std::optional<juce::Rectangle<int>> outer;
            EXPECT_TRUE (test::waitUntil (
                [&] { return (outer = getOuterBounds()).has_value() && (! expected || outer == expected); }))
                << (outer ? outer->toString() : juce::String ("no frame")) << " for "
                << (expected ? expected->toString() : juce::String ("a frame"));

            if (bySignal)
            {
                program.sendSignal (SIGTERM);
                EXPECT_EQ (program.waitForExitCode(), 0);
            }
            else
            {
                EXPECT_EQ (quit (program), 0);
            }

            const auto stored = storedOuter();
            ASSERT_TRUE (stored.has_value()) << getSetting ("wnd.pos");
            EXPECT_EQ (stored->toString(), left.value_or (*stored).toString()) << getSetting ("wnd.pos");
            left = stored;
        }
    }
}

TEST_F (Standalone, CollapsedSidePanelsStayCollapsedOverARestart)
{
    setSetting ("vyr.audio.device.selected", "1");
    setSetting ("vyr.dont.show.quick-start", "1");

    for (const auto* collapsed : { "left.sidebar", "right.sidebar", "tools.sidebar" })
    {
        SCOPED_TRACE (collapsed);
        setSetting ("left.sidebar.state", "1");
        setSetting ("right.sidebar.state", "1");
        setSetting ("tools.sidebar.state", "1");
        setSetting ((juce::String (collapsed) + ".state").toRawUTF8(), "3");

        for (int run = 0; run < 2; ++run)
        {
            Program program (executable);
            ASSERT_TRUE (findWindow());
            // For the picture: nothing outside the window tells that the editor has slid in. The states are kept
            // whenever the quit comes.
            juce::Thread::sleep (1500);
            takeScreenSnapshot (juce::String ("standalone-collapsed-") + collapsed + "-" + juce::String (run));
            EXPECT_EQ (quit (program), 0);

            for (const auto* panel : { "left.sidebar", "right.sidebar", "tools.sidebar" })
            {
                const juce::String name (panel);
                EXPECT_EQ (getSetting ((name + ".state").toRawUTF8()), name == collapsed ? "3" : "1")
                    << panel << " after run " << run;
            }
        }
    }
}

TEST_F (StandaloneWithJack, PlaysTheToneThroughThePresetAndTheOutputSwitchSilencesIt)
{
    // A key of the user's own, beside the default one.
    setSetting ("sortcuts", "<KEYMAPPINGS basedOnDefaults=\"1\"><MAPPING commandId=\"27a6\" "
                            "description=\"Global output On/Off\" key=\"ctrl + G\"/></KEYMAPPINGS>");
    // No wizard and no question about the device, which would hold the keys.
    setSetting ("vyr.audio.device.selected", "1");
    setSetting ("vyr.dont.show.quick-start", "1");
    Program program (executable);
    ASSERT_TRUE (test::waitUntil ([&] { return tone.connectTo ("JUCEJack"); }));
    ASSERT_TRUE (findWindow());

    // The preset page switches the output on, as the input is no microphone; the user's key switches it off and on.
    ASSERT_TRUE (test::waitUntil ([&] { return measureToneDb() > -60.0; })) << "the page turns the output on";
    // The output comes on while the editor still slides in, and a tool key reaches no editor before it is there.
    ASSERT_TRUE (pressUntil ("ctrl+g", [&] { return measureToneDb() < -200.0; }));
    ASSERT_TRUE (pressUntil ("ctrl+g", [&] { return measureToneDb() > -60.0; }));

    // The current preset is open once the tone no longer comes back as it went in.
    const auto dry = test::toDb (amplitude);
    double thd = 0.0;
    ASSERT_TRUE (test::waitUntil (
        [&]
        {
            const auto heard = tone.listen();
            thd = test::thdDb (heard, test::ToneClient::frequency, test::JackServer::sampleRate);
            return thd > -60.0 || std::abs (test::levelAtDb (heard, 1000.0, test::JackServer::sampleRate) - dry) > 1.0;
        }));

    const auto level = measureToneDb();
    std::cout << "tone in " << dry << " dB, out " << level << " dB, distortion " << thd << " dB\n";
    EXPECT_GT (level, -40.0);
    takeScreenSnapshot ("standalone-playing");

    ASSERT_TRUE (pressUntil ("ctrl+m", [&] { return measureToneDb() < -200.0; }));

    EXPECT_EQ (quit (program), 0);
}

TEST_F (StandaloneWithJack, CtrlRRecordsWhatWasPlayedIntoAWaveFileWithTheToolsPanelOpenOrCollapsed)
{
    setSetting ("vyr.audio.device.selected", "1");
    setSetting ("vyr.dont.show.quick-start", "1");
    const auto findRecordings = []
    { return test::getHome().findChildFiles (juce::File::findFiles, true, "*.wav", juce::File::FollowSymlinks::no); };
    // A take that is named when it ends runs in a file of the program's temporary folder, or of the home folder
    // where that cannot be had; one that is named at once, in its recording.
    const auto countTakes = [&]
    {
        auto count = findRecordings().size();

        for (const auto& folder : { juce::File::getSpecialLocation (juce::File::tempDirectory), test::getHome() })
            count += folder.findChildFiles (juce::File::findFiles, true, "temp_*.tmp", juce::File::FollowSymlinks::no)
                         .size();

        return count;
    };
    // A take is finished once the recorder has filed it in its history, which it writes beside the settings when the
    // file is complete.
    const auto findFiledRecordings = [&]
    {
        juce::StringArray paths;

        if (const auto history =
                juce::PropertiesFile (settingsFile.getSiblingFile ("recording.cfg"), {}).getXmlValue ("rec_history"))
            for (const auto* file : history->getChildWithTagNameIterator ("file"))
                paths.add (file->getStringAttribute ("path"));

        return paths;
    };

    for (const auto* panelState : { "expanded", "collapsed" })
    {
        SCOPED_TRACE (panelState);
        const auto collapsed = juce::String (panelState) == "collapsed";
        setSetting ("tools.sidebar.state", collapsed ? "3" : "1");
        const auto filedBefore = findFiledRecordings();
        const auto takesBefore = countTakes();

        Program program (executable);
        ASSERT_TRUE (test::waitUntil ([&] { return tone.connectTo ("JUCEJack"); }));
        ASSERT_TRUE (findWindow());
        ASSERT_TRUE (test::waitUntil ([&] { return measureToneDb() > -60.0; })) << "the page turns the output on";
        takeScreenSnapshot (juce::String ("standalone-editor-tools-") + panelState);

        // The windows of the start come and go a little after the sound: a key sent meanwhile is lost, and the
        // second one would then start a take that never ends. So each key is given until its take has begun or ended.
        ASSERT_TRUE (pressUntil ("ctrl+r", [&] { return countTakes() > takesBefore; })) << "Ctrl+R began no take";
        juce::Thread::sleep (1500); // the take, which is to be longer than a second
        ASSERT_TRUE (pressUntil ("ctrl+r", [&] { return findFiledRecordings().size() > filedBefore.size(); }))
            << "Ctrl+R made no recording";

        juce::File recording;
        for (const auto& path : findFiledRecordings())
            if (! filedBefore.contains (path))
                recording = juce::File (path);

        ASSERT_TRUE (recording.existsAsFile()) << recording.getFullPathName();
        EXPECT_TRUE (findRecordings().contains (recording)) << recording.getFullPathName();
        takeScreenSnapshot (juce::String ("standalone-recorded-") + panelState);

        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        const std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (recording));
        ASSERT_NE (reader, nullptr);
        juce::AudioBuffer<float> recorded ((int) reader->numChannels, (int) reader->lengthInSamples);
        reader->read (&recorded, 0, recorded.getNumSamples(), 0, true, true);
        const auto seconds = (double) recorded.getNumSamples() / reader->sampleRate;
        const auto level =
            test::levelAtDb (test::Samples (recorded.getReadPointer (0), (size_t) recorded.getNumSamples()),
                             test::ToneClient::frequency, reader->sampleRate);
        const auto heard = measureToneDb();
        std::cout << panelState << ": recorded " << seconds << " s, the tone at " << level << " dB, heard at " << heard
                  << " dB\n";
        EXPECT_GT (seconds, 1.0);
        EXPECT_LT (seconds, 10.0);
        EXPECT_NEAR (level, heard, 3.0) << "the file holds what went out";

        // The toolbar's tuner and audition open from their keys, and the program still quits cleanly after them.
        if (! collapsed)
            for (const auto& [key, name] : { std::pair { "ctrl+t", "tuner" }, std::pair { "ctrl+u", "audition" } })
            {
                ASSERT_TRUE (findWindow());
                ASSERT_TRUE (xdotool ("key Escape"));
                ASSERT_TRUE (xdotool (juce::String ("key ") + key));
                juce::Thread::sleep (1000); // for the picture only: nothing is asserted of it
                takeScreenSnapshot (juce::String ("standalone-") + name);
            }

        EXPECT_EQ (quit (program), 0);
    }
}

TEST_F (StandaloneWithJack, TheMasterGainScalesWhatTheTransportPlays)
{
    // The program has no control of its own for the master gain until the editor's toolbar exists, so its audio side
    // is put together here as the program does it, on the same server.
    test::HeadlessEngine engine (test::JackServer::sampleRate, test::JackServer::blockSize);
    juce::AudioDeviceManager devices;
    devices.setCurrentAudioDeviceType ("JACK", true);
    ASSERT_EQ (devices.initialise (2, 2, nullptr, false), "");
    ASSERT_NE (devices.getCurrentAudioDevice(), nullptr);

    vyr::OutputMixer mixer;
    devices.addAudioCallback (&mixer);
    vyr::VyrTransport transport (devices, mixer);
    transport.registerDeviceCallbacks();
    transport.attachProcessor (engine.processor.get());
    transport.setOutputOff (false, false);
    ASSERT_TRUE (test::waitUntil ([&] { return tone.connectTo ("JUCE"); }));

    const auto unity = measureToneDb();
    transport.setMasterGainDb (-12.0f);
    const auto lowered = measureToneDb();
    std::cout << "master gain 0 dB: " << unity << " dB, -12 dB: " << lowered << " dB\n";
    EXPECT_NEAR (unity, test::toDb (amplitude), 0.5) << "an empty preset";
    EXPECT_NEAR (lowered - unity, -12.0, 0.5);

    transport.setOutputOff (true, false);
    EXPECT_LT (measureToneDb(), -200.0);

    transport.clearProcessor();
    transport.unregisterDeviceCallbacks();
    devices.removeAudioCallback (&mixer);
}

TEST_F (StandaloneWithJack, TheRecorderKeepsWhatTheTransportPlayedSampleForSample)
{
    // Block by block against what went out: the audio side is put together as the program does it, on the same server,
    // where the test knows what the transport played.
    test::HeadlessEngine engine (test::JackServer::sampleRate, test::JackServer::blockSize);
    juce::AudioDeviceManager devices;
    devices.setCurrentAudioDeviceType ("JACK", true);
    ASSERT_EQ (devices.initialise (2, 2, nullptr, false), "");

    vyr::OutputMixer mixer;
    devices.addAudioCallback (&mixer);
    vyr::VyrTransport transport (devices, mixer);
    auto recorder = std::make_shared<vyr::VyrRecorder> (transport);
    recorder->getSettings()->setAction (cmn::BaseRecorderSettings::showHistoryWindow, false);
    transport.adoptPlayer (vyr::VyrTransport::Tool::recorder, recorder);
    transport.registerDeviceCallbacks();
    transport.attachProcessor (engine.processor.get());
    transport.setOutputOff (false, false);
    ASSERT_TRUE (test::waitUntil ([&] { return tone.connectTo ("JUCE"); }));
    ASSERT_GT (measureToneDb(), -30.0);

    recorder->start();
    ASSERT_TRUE (recorder->isPlaying());
    const auto heard = tone.listen(); // half a second that went out while recording
    juce::Thread::sleep (200);
    recorder->stop();

    ASSERT_EQ (recorder->getHistory()->getNumItems(), 1);
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const std::unique_ptr<juce::AudioFormatReader> reader (
        formats.createReaderFor (recorder->getHistory()->getItem (0)->file));
    ASSERT_NE (reader, nullptr);
    juce::AudioBuffer<float> recorded (2, (int) reader->lengthInSamples);
    reader->read (&recorded, 0, recorded.getNumSamples(), 0, true, true);
    ASSERT_GT (recorded.getNumSamples(), (int) heard.size());

    // Each block that went out must be in the file, every sample of it to within the file's 16 bits. A block that the
    // server skipped under load reaches the ear as something else, so a few may be missing.
    const auto matchesAt = [&] (int start, size_t from, size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            if (std::abs (recorded.getSample (0, start + (int) i) - heard[from + i]) > 1.0f / 32768.0f)
                return false;
        return true;
    };
    const auto block = (size_t) test::JackServer::blockSize;
    const auto numBlocks = heard.size() / block;
    size_t found = 0;

    for (size_t b = 0; b < numBlocks; ++b)
        for (int start = 0; start + (int) block <= recorded.getNumSamples(); ++start)
            if (matchesAt (start, b * block, block))
            {
                ++found;
                break;
            }

    std::cout << "recorded " << recorded.getNumSamples() << " frames; " << found << " of the " << numBlocks
              << " blocks heard are in it\n";
    EXPECT_GE (found, numBlocks * 9 / 10);

    transport.clearProcessor();
    transport.unregisterDeviceCallbacks();
    transport.adoptPlayer (vyr::VyrTransport::Tool::recorder, nullptr);
    recorder.reset();
    devices.removeAudioCallback (&mixer);
}

namespace
{
/** Where each click of a recording begins: the first sample above a third of the loudest, a tenth of a beat apart. */
std::vector<size_t> findClicks (const std::vector<float>& heard, double samplesPerBeat)
{
    float loudest = 0.0f;
    for (auto sample : heard)
        loudest = std::max (loudest, std::abs (sample));

    std::vector<size_t> onsets;
    for (size_t i = 0; i < heard.size(); ++i)
        if (std::abs (heard[i]) > loudest / 3.0f
            && (onsets.empty() || (double) (i - onsets.back()) > samplesPerBeat / 10))
            onsets.push_back (i);

    return onsets;
}
/** Clicks heard without a loss between them: their places from the first, their beats and whether each is accented. */
struct Stretch
{
    std::vector<double> beats, places;
    std::vector<bool> accented;
    double meanBeat = 0.0, meanPlace = 0.0;
};

Stretch makeStretch (const std::vector<float>& heard, const std::vector<size_t>& clicks, double samplesPerBeat)
{
    Stretch stretch;
    for (const auto click : clicks)
    {
        stretch.beats.push_back (std::round ((double) (click - clicks[0]) / samplesPerBeat));
        stretch.places.push_back ((double) (click - clicks[0]));

        // The accent of the first sound is its higher pitch.
        const auto end = std::min (heard.size(), click + 960);
        const std::vector<float> sound (heard.begin() + (long) click, heard.begin() + (long) end);
        const auto rate = (double) test::JackServer::sampleRate;
        stretch.accented.push_back (test::levelAtDb (sound, 1250.0, rate) > test::levelAtDb (sound, 900.0, rate));
    }
    const auto n = (double) std::max<size_t> (1, clicks.size());
    stretch.meanBeat = std::accumulate (stretch.beats.begin(), stretch.beats.end(), 0.0) / n;
    stretch.meanPlace = std::accumulate (stretch.places.begin(), stretch.places.end(), 0.0) / n;
    return stretch;
}

/** The sum of the squared distances of the beats from their stretch's mean, which sets how closely the slope of the
    places against the beats tells the tempo. */
double spreadOfBeats (const std::vector<Stretch>& stretches)
{
    double spread = 0.0;
    for (const auto& stretch : stretches)
        for (const auto beat : stretch.beats)
            spread += (beat - stretch.meanBeat) * (beat - stretch.meanBeat);
    return spread;
}

/** That of eight clicks in a row. */
constexpr double enoughSpreadOfBeats = 42.0;
} // namespace

TEST_F (StandaloneWithJack, TheMetronomeKeepsTimeAndAccentsTheFirstBeat)
{
    setSetting ("vyr.audio.device.selected", "1");
    setSetting ("vyr.dont.show.quick-start", "1");
    const auto rate = (double) test::JackServer::sampleRate;
    std::ostringstream unjudged;

    for (const int bpm : { 75, 120 })
    {
        SCOPED_TRACE (bpm);
        {
            juce::PropertiesFile::Options options;
            options.storageFormat = juce::PropertiesFile::storeAsXML;
            juce::PropertiesFile rhythm (settingsFile.getSiblingFile ("rhythm.cfg"), options);
            rhythm.setValue ("type.id", 1);
            rhythm.setValue ("metro.id", 101);
            rhythm.setValue ("metro.bpm", bpm);
            ASSERT_TRUE (rhythm.save());
        }

        test::ToneClient ear (0.0f, 24);
        Program program (executable);
        ASSERT_TRUE (test::waitUntil ([&] { return ear.connectTo ("JUCEJack"); }));
        // The windows of the start come and go, and would take the key: it is given until the metronome is heard.
        ASSERT_TRUE (pressUntil ("ctrl+d",
                                 [&]
                                 {
                                     const auto second = ear.record (1.0);
                                     return std::ranges::any_of (second, [] (float x) { return std::abs (x) > 0.01f; });
                                 }))
            << "the metronome is heard";

        // A block that the server loses would pass for a step in time: the clicks are judged only between losses,
        // each stretch with its own start, and more takes are heard until the stretches hold enough beats.
        const auto samplesPerBeat = 60.0 / bpm * rate;
        const auto notice = (size_t) (test::ToneClient::breakNoticeSeconds * rate);
        std::vector<Stretch> stretches;
        auto numBreaks = 0;
        for (int take = 0; take < 6 && spreadOfBeats (stretches) < enoughSpreadOfBeats; ++take)
        {
            const auto heard = ear.recordTake (10.0);
            numBreaks += (int) heard.breaks.size();
            std::vector<size_t> clicks;
            size_t breaksBefore = 0;
            for (const auto click : findClicks (heard.samples, samplesPerBeat))
            {
                const auto breakAfter = std::ranges::lower_bound (heard.breaks, click);
                const auto breaks = (size_t) std::distance (heard.breaks.begin(), breakAfter);
                if (breaks != breaksBefore)
                    stretches.push_back (makeStretch (heard.samples, std::exchange (clicks, {}), samplesPerBeat));
                breaksBefore = breaks;
                // Near a loss on either side: what fell due while the server was away comes squeezed into the block
                // after it.
                const auto nearNext = breakAfter != heard.breaks.end() && *breakAfter - click <= notice;
                const auto nearLast = breakAfter != heard.breaks.begin() && click - *std::prev (breakAfter) <= notice;
                if (! nearNext && ! nearLast)
                    clicks.push_back (click);
            }
            stretches.push_back (makeStretch (heard.samples, clicks, samplesPerBeat));
        }
        std::erase_if (stretches, [] (const Stretch& stretch) { return stretch.beats.size() < 2; });
        if (spreadOfBeats (stretches) < enoughSpreadOfBeats)
        {
            EXPECT_GT (numBreaks, 0) << "the metronome is heard";
            quit (program);
            unjudged << " " << bpm << " bpm (" << numBreaks << " losses)";
            continue;
        }

        // The beat length is the slope of the clicks' places against their beat numbers. A tempo off by even 1 bpm
        // shows as a slope off by more than 0.8 %, however the clicks scatter around the line; the scatter is the
        // jitter, which a busy machine widens, and which is reported.
        double covariance = 0.0, variance = 0.0;
        size_t numClicks = 0;
        for (const auto& stretch : stretches)
            for (size_t k = 0; k < stretch.beats.size(); ++k)
            {
                covariance += (stretch.beats[k] - stretch.meanBeat) * (stretch.places[k] - stretch.meanPlace);
                variance += (stretch.beats[k] - stretch.meanBeat) * (stretch.beats[k] - stretch.meanBeat);
                ++numClicks;
            }
        const auto beatLength = covariance / variance;
        double worst = 0.0, sumSquares = 0.0;
        for (const auto& stretch : stretches)
            for (size_t k = 0; k < stretch.beats.size(); ++k)
            {
                const auto error =
                    stretch.places[k] - (stretch.meanPlace + (stretch.beats[k] - stretch.meanBeat) * beatLength);
                worst = std::max (worst, std::abs (error));
                sumSquares += error * error;
            }
        const auto tempoErrorPercent = 100.0 * (samplesPerBeat / beatLength - 1.0);
        std::cout << bpm << " bpm: " << numClicks << " clicks in " << stretches.size() << " stretches between "
                  << numBreaks << " losses, tempo off by " << tempoErrorPercent << " %, jitter "
                  << 1000.0 * std::sqrt (sumSquares / (double) numClicks) / rate << " ms rms, worst "
                  << 1000.0 * worst / rate << " ms\n";
        EXPECT_LT (std::abs (tempoErrorPercent), 0.3) << "no drift";
        EXPECT_LT (1000.0 * worst / rate, 50.0) << "every click near its beat";

        // The accent of the first sound is its higher pitch: one click in four has it, always the same one.
        for (const auto& stretch : stretches)
        {
            EXPECT_EQ (stretch.beats.back(), (double) stretch.beats.size() - 1) << "no beat missing";
            const auto first = std::ranges::find (stretch.accented, true);
            if (first == stretch.accented.end())
            {
                EXPECT_LT (stretch.beats.size(), 4u) << "an accent in the first bar";
                continue;
            }
            const auto firstBeat = stretch.beats[(size_t) std::distance (stretch.accented.begin(), first)];
            ASSERT_LT (firstBeat, 4.0) << "an accent in the first bar";
            for (size_t k = 0; k < stretch.beats.size(); ++k)
                EXPECT_EQ (stretch.accented[k], std::fmod (stretch.beats[k] - firstBeat + 4.0, 4.0) == 0.0)
                    << "click " << k;
        }

        EXPECT_EQ (quit (program), 0);
    }

    if (! unjudged.str().empty())
        GTEST_SKIP() << "the server lost blocks so often that too few clicks between its losses were left to judge the "
                     << "metronome by at" << unjudged.str();
}
