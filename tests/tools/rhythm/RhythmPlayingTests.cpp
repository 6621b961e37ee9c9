#include "RhythmPage.h"
#include "base/VyrCommands.h"
#include "support/DeviceStub.h"
#include "support/Screen.h"
#include "support/TestServices.h"
#include "tools/panel/VyrToolsManager.h"
#include "tools/rhythm/VyrBeatIndicator.h"
#include "tools/rhythm/VyrRhythmEditor.h"
#include "tools/rhythm/VyrRhythmPlayer.h"

#include <gmock/gmock.h>

#include <mutex>
#include <set>
#include <thread>

namespace
{
using vyr::VyrRhythmEditor;
using vyr::VyrRhythmPattern;
using vyr::VyrToolsManager;

constexpr double rate = test::DeviceStub::rate;
constexpr int block = test::DeviceStub::blockSize;

/** What a stretch of stereo sound measures: level on each side, brightness, and width. */
struct Measure
{
    double left = 0.0, right = 0.0, slope = 0.0, side = 0.0; // sums of squares: the sides, the left's first
                                                             // difference, and the sides' difference
    float peak = 0.0f, previous = 0.0f;
    juce::int64 samples = 0;

    void add (const juce::AudioBuffer<float>& b, int length)
    {
        for (int i = 0; i < length; ++i)
        {
            const auto l = b.getSample (0, i), r = b.getSample (b.getNumChannels() - 1, i);
            left += l * l, right += r * r, slope += (l - previous) * (l - previous), side += (l - r) * (l - r);
            previous = l;
            peak = std::max ({ peak, std::abs (l), std::abs (r) });
        }
        samples += length;
    }

    double rms() const { return std::sqrt ((left + right) / (2.0 * (double) std::max<juce::int64> (1, samples))); }
    double leftShare() const { return left / std::max (1e-12, left + right); }
    /** Near 0 for a dull sound, larger for a bright one. */
    double brightness() const { return slope / std::max (1e-12, left); }
    /** The share of the sound that differs between the sides: a room widens it. */
    double width() const { return side / std::max (1e-12, 2.0 * (left + right)); }
};

/** Keeps a measure of what the player hands the recorder. */
struct TapMeasure : vyr::AudioTap
{
    void tap (juce::AudioBuffer<float>& piece, Stage, int) override
    {
        if (counting)
            measure.add (piece, piece.getNumSamples());
    }

    Measure measure;
    bool counting = false; // both on the device's thread
};

/** A sound card's thread: renders the output mixer block by block at the pace of the clock, and gives the player a
    sequencer clock that is the samples it has rendered, so that beats can be counted against the sound.
*/
class RunningDevice
{
public:
    explicit RunningDevice (vyr::OutputMixer& m, vyr::BeatSignal& b, TapMeasure& t) : mixer (m), beats (b), tap (t) {}
    ~RunningDevice() { stop(); }

    vyr::SequencerClock clock()
    {
        return [this] { return 1000.0 + 1000.0 * (double) rendered.load() / rate; };
    }

    void start()
    {
        mixer.audioDeviceAboutToStart (&device);
        thread = std::thread ([this] { run(); });
    }

    void stop()
    {
        if (! thread.joinable())
            return;
        done = true;
        thread.join();
        mixer.audioDeviceStopped();
    }

    struct Window
    {
        Measure out, recorded;
        juce::uint64 beats = 0;
    };

    /** The next seconds of sound, out of the device and into the recorder, with the beats counted in them. The message
        loop runs meanwhile.
    */
    Window listen (double seconds)
    {
        {
            const std::scoped_lock sl (lock);
            window = {};
            wanted = (juce::int64) (seconds * rate);
            restart = true;
        }
        for (;;)
        {
            test::deliverPostedMessages();
            {
                const std::scoped_lock sl (lock);
                if (! restart && window.out.samples >= wanted)
                    return window;
            }
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        }
    }

private:
    void run()
    {
        juce::AudioBuffer<float> out (2, block);
        const auto begun = std::chrono::steady_clock::now();
        while (! done)
        {
            bool counting = false;
            {
                const std::scoped_lock sl (lock);
                if (restart)
                    window = {}, tap.measure = {}, beatsAtStart = beats.getCount(), restart = false;
                counting = window.out.samples < wanted;
                tap.counting = counting;
            }
            mixer.audioDeviceIOCallbackWithContext (nullptr, 0, out.getArrayOfWritePointers(), 2, block, {});
            rendered += block;
            if (counting)
            {
                const std::scoped_lock sl (lock);
                window.out.add (out, block);
                window.recorded = tap.measure;
                window.beats = beats.getCount() - beatsAtStart;
            }
            std::this_thread::sleep_until (begun + std::chrono::microseconds ((juce::int64) (rendered * 1e6 / rate)));
        }
    }

    vyr::OutputMixer& mixer;
    vyr::BeatSignal& beats;
    TapMeasure& tap;
    test::DeviceStub device { 0, 2 };
    std::thread thread;
    std::atomic<bool> done { false };
    std::atomic<juce::int64> rendered { 0 };

    std::mutex lock;
    Window window;
    juce::int64 wanted = 0;
    juce::uint64 beatsAtStart = 0;
    bool restart = false;
};

/** The rhythm page on a player whose device runs, as a player would have it: every change is made while it plays. */
struct PlayingRhythm : testing::Test
{
    PlayingRhythm() { makePlayer(); }

    ~PlayingRhythm() override
    {
        manager.reset();
        device.stop();
        player->stop();
        transport->adoptPlayer (vyr::VyrTransport::Tool::rhythm, nullptr);
        player.reset();
        test::deliverPostedMessages();
    }

    void makePlayer()
    {
        player = vyr::VyrRhythmPlayer::create (*transport, &recorder, device.clock());
        transport->adoptPlayer (vyr::VyrTransport::Tool::rhythm, player);
    }

    VyrRhythmEditor& openPage() { return test::openRhythmPage (manager, transport); }

    /** Listens past the change, then measures. */
    RunningDevice::Window afterChange (double seconds = 2.0)
    {
        device.listen (0.3);
        return device.listen (seconds);
    }

    test::TestServices services;
    test::ScopedLook look;
    juce::AudioDeviceManager devices; // never opened: the running device stands in for it
    vyr::OutputMixer mixer;
    std::shared_ptr<vyr::VyrTransport> transport = std::make_shared<vyr::VyrTransport> (devices, mixer);
    TapMeasure recorder;
    RunningDevice device { mixer, transport->getBeatSignal(), recorder };
    std::shared_ptr<vyr::VyrRhythmPlayer> player;
    std::unique_ptr<VyrToolsManager> manager;
};

/** The recorder gets what the device plays. */
void expectRecorded (const RunningDevice::Window& w)
{
    EXPECT_NEAR (w.recorded.rms(), w.out.rms(), 0.02 * w.out.rms() + 1e-6);
    EXPECT_NEAR (w.recorded.leftShare(), w.out.leftShare(), 0.02);
}

TEST_F (PlayingRhythm, TempoTapLevelAndPanActWhileTheMetronomePlaysAndReachTheRecorder)
{
    device.start();
    transport->setOutputOff (false, false);
    auto& page = openPage();
    page.getAccentControl().triggerClick(); // every click alike, so that a window's level is the clicks' level
    page.startTool();

    const auto at120 = afterChange();
    EXPECT_NEAR ((double) at120.beats, 4.0, 1.0); // 120 bpm for two seconds
    EXPECT_GT (at120.out.rms(), 0.005);
    EXPECT_NEAR (at120.out.leftShare(), 0.5, 0.01);
    expectRecorded (at120);

    page.getTempoControl().setValue (60, juce::sendNotificationSync);
    const auto at60 = afterChange (4.0);
    EXPECT_NEAR ((double) at60.beats, 4.0, 1.0);
    expectRecorded (at60);

    double now = 100000.0;
    page.setTapClock ([&now] { return now; });
    for (int tap = 0; tap < 5; ++tap, now += 400.0)
        page.tap();
    EXPECT_EQ (player->getPattern().tempo, 150);
    const auto tapped = afterChange (4.0);
    EXPECT_NEAR ((double) tapped.beats, 10.0, 1.0);

    page.setToolLevelDb (-12.0f);
    const auto quieter = afterChange (4.0);
    EXPECT_NEAR (quieter.out.rms() / tapped.out.rms(), std::pow (10.0, -12.0 / 20.0), 0.05);
    expectRecorded (quieter);

    page.getPanControl().setValue (-100.0, juce::sendNotificationSync);
    const auto left = afterChange (4.0);
    EXPECT_GT (left.out.leftShare(), 0.99);
    expectRecorded (left);

    EXPECT_TRUE (player->isPlaying());
}

TEST_F (PlayingRhythm, StyleEqAndRoomActOnTheDrumsWhilePlayingAndTheEqLeavesTheMetronomeAlone)
{
    device.start();
    transport->setOutputOff (false, false);
    auto& page = openPage();

    // The metronome's clicks do not go through the EQ, even with the drums' treble all the way up.
    page.startTool();
    const auto clicks = afterChange (4.0);
    page.toggleDrums();
    afterChange (0.2);
    page.getTrebleControl().setValue (12.0, juce::sendNotificationSync);
    page.toggleMetronome();
    const auto clicksTrebled = afterChange (4.0);
    EXPECT_NEAR (clicksTrebled.out.brightness(), clicks.out.brightness(), 0.1 * clicks.out.brightness());

    page.toggleDrums();
    afterChange (0.2);
    const auto styles = vyr::VyrRhythmPatterns::getInstance()->getCategoryNames (VyrRhythmPattern::drumsType);
    const auto style = styles.getAllKeys()[3].getIntValue();
    page.getStyleControl().setSelectedId (style, juce::sendNotificationSync);
    const auto groove = afterChange (3.0);
    EXPECT_EQ (player->getPattern().categoryId, style);
    EXPECT_TRUE (player->isPlaying());
    EXPECT_GT (groove.out.rms(), 0.01);

    page.getTrebleControl().setValue (-12.0, juce::sendNotificationSync);
    const auto dull = afterChange (3.0);
    page.getTrebleControl().setValue (12.0, juce::sendNotificationSync);
    const auto bright = afterChange (3.0);
    std::cout << "brightness dull " << dull.out.brightness() << " bright " << bright.out.brightness() << "\n";
    EXPECT_GT (bright.out.brightness(), 2.0 * dull.out.brightness());
    EXPECT_GT (bright.recorded.brightness(), 2.0 * dull.recorded.brightness());

    // The room, with its own kick, spreads the kit between the sides.
    page.getReverbControl().setValue (80.0, juce::sendNotificationSync);
    const auto room = afterChange (3.0);
    EXPECT_TRUE (player->isReverbOn());
    std::cout << "width dry " << bright.out.width() << " room " << room.out.width() << "\n";
    EXPECT_GT (room.out.width(), 2.0 * bright.out.width());
    EXPECT_GT (room.recorded.width(), 2.0 * bright.recorded.width());

    page.getStyleControl().setSelectedId (styles.getAllKeys()[5].getIntValue(), juce::sendNotificationSync);
    const auto another = afterChange (3.0);
    EXPECT_NE (player->getPattern().categoryId, style);
    EXPECT_TRUE (player->isPlaying());
    EXPECT_GT (another.out.rms(), 0.01);
    expectRecorded (another);
}

TEST_F (PlayingRhythm, WhatTheUserSetSurvivesARestartOfTheProgram)
{
    const auto styles = vyr::VyrRhythmPatterns::getInstance()->getCategoryNames (VyrRhythmPattern::drumsType);
    const auto sounds = vyr::VyrRhythmPatterns::getInstance()->getCategoryNames (VyrRhythmPattern::metronomeType);
    device.start();
    VyrRhythmPattern metronome, drums;
    {
        auto& page = openPage();
        page.startTool();
        page.getSoundControl().setSelectedId (sounds.getAllKeys()[2].getIntValue(), juce::sendNotificationSync);
        page.getBeatsPerBarControl().setValue (6, juce::sendNotificationSync);
        page.getBeatUnitControl().setValue (8, juce::sendNotificationSync);
        page.getAccentControl().triggerClick();
        test::deliverPostedMessages();
        page.getTempoControl().setValue (97, juce::sendNotificationSync);
        metronome = page.getCurrentSettings();

        page.toggleDrums();
        device.listen (0.2);
        page.getStyleControl().setSelectedId (styles.getAllKeys()[4].getIntValue(), juce::sendNotificationSync);
        page.getPanControl().setValue (30.0, juce::sendNotificationSync);
        page.getTrebleControl().setValue (-5.0, juce::sendNotificationSync);
        page.setToolLevelDb (-9.0f);
        device.listen (0.5);
        drums = page.getCurrentSettings();
        EXPECT_TRUE (player->isPlaying());
    }
    EXPECT_EQ (metronome.categoryId, sounds.getAllKeys()[2].getIntValue());
    EXPECT_EQ (std::tie (metronome.beatsPerBar, metronome.beatUnit, metronome.tempo), std::tuple (6, 8, 97));
    EXPECT_FALSE (metronome.accent);

    // The program ends with the drums playing, and starts again.
    manager.reset();
    device.stop();
    player->stop();
    transport->adoptPlayer (vyr::VyrTransport::Tool::rhythm, nullptr);
    player.reset();
    makePlayer();

    auto& page = openPage();
    EXPECT_EQ (page.getCurrentType(), VyrRhythmPattern::drumsType);
    const auto& again = page.getCurrentSettings();
    EXPECT_EQ (again.id, drums.id);
    EXPECT_EQ (again.categoryId, drums.categoryId);
    EXPECT_FLOAT_EQ (again.pan, 0.3f);
    EXPECT_DOUBLE_EQ (again.trebleDb, -5.0);
    EXPECT_DOUBLE_EQ (again.levelDb, -9.0);
    EXPECT_EQ (player->getPattern().id, drums.id);
    EXPECT_NEAR (player->getLeftGain(), std::pow (10.0, -9.0 / 20.0) * 0.7, 1e-3);

    page.toggleMetronome();
    page.stopTool();
    test::deliverPostedMessages();
    const auto& clicks = page.getCurrentSettings();
    EXPECT_EQ (clicks.categoryId, metronome.categoryId);
    EXPECT_EQ (std::tie (clicks.beatsPerBar, clicks.beatUnit, clicks.tempo), std::tuple (6, 8, 97));
    EXPECT_EQ (clicks.accent, metronome.accent);
    EXPECT_DOUBLE_EQ (clicks.levelDb, -9.0);
}

TEST_F (PlayingRhythm, TheBeatDisplayCountsEveryBeatOfSixAndTwelveEight)
{
    device.start();
    auto& page = openPage();
    page.getTempoControl().setValue (240, juce::sendNotificationSync);

    struct Case
    {
        int beats;
        std::set<std::vector<int>> shown;
    };
    const Case cases[] {
        { 6, { { 1 }, { 2 }, { 3 }, { 4 }, { 5 }, { 6 } } },
        { 12,
          { { 0, 1 },
            { 0, 2 },
            { 0, 3 },
            { 0, 4 },
            { 0, 5 },
            { 0, 6 },
            { 0, 7 },
            { 0, 8 },
            { 0, 9 },
            { 1, 0 },
            { 1, 1 },
            { 1, 2 } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.beats);
        page.getBeatsPerBarControl().setValue (c.beats, juce::sendNotificationSync);
        page.getBeatUnitControl().setValue (8, juce::sendNotificationSync);
        page.startTool();
        device.listen (0.2);

        std::set<std::vector<int>> shown;
        for (int look = 0; look < 300 && shown.size() < c.shown.size(); ++look)
        {
            device.listen (0.02);
            ASSERT_NE (page.getBeatIndicator(), nullptr);
            EXPECT_EQ (page.getBeatIndicator()->getBeatsPerBar(), c.beats);
            shown.insert (page.getBeatIndicator()->getDigits());
        }
        EXPECT_EQ (shown, c.shown);
        page.stopTool();
        test::deliverPostedMessages();
    }
}

} // namespace
