#include "support/DeviceStub.h"
#include "support/TestServices.h"
#include "tools/rhythm/VyrBeatIndicator.h"
#include "tools/rhythm/VyrRhythmPlayer.h"

#include <gmock/gmock.h>

#include <thread>

namespace
{
using vyr::VyrRhythmPattern;
using vyr::VyrRhythmPlayer;

/** Keeps what the player hands the recorder. */
struct TapStub : vyr::AudioTap
{
    void tap (juce::AudioBuffer<float>& piece, Stage stage, int) override
    {
        stages.push_back (stage);
        peak = std::max (peak, piece.getMagnitude (0, piece.getNumSamples()));
        for (int i = 0; i < piece.getNumSamples(); ++i)
            leftRightDifference =
                std::max (leftRightDifference, std::abs (piece.getSample (0, i) - piece.getSample (1, i)));
    }

    std::vector<Stage> stages;
    float peak = 0.0f, leftRightDifference = 0.0f;
};

struct StateCounter : vyr::VyrTransport::Listener
{
    void rhythmStateChanged() override { ++changes; }

    int take()
    {
        test::deliverPostedMessages();
        return changes;
    }

    int changes = 0;
};

class RhythmPlayer : public testing::Test
{
protected:
    RhythmPlayer()
    {
        transport->adoptPlayer (vyr::VyrTransport::Tool::rhythm, player);
        transport->addListener (&counter);
    }

    ~RhythmPlayer() override
    {
        transport->removeListener (&counter);
        player->stop();
        transport->adoptPlayer (vyr::VyrTransport::Tool::rhythm, nullptr);
        player.reset();
        test::deliverPostedMessages();
    }

    VyrRhythmPattern metronome() const { return player->getPattern(); }

    /** Runs device blocks until a block has sound, or a few seconds of them have passed. The peak of that block and
        the few after it, since a note may begin at the end of a block.
    */
    float renderUntilSound (int maxBlocks = 800, int outputs = 2)
    {
        constexpr int blocksAfterOnset = 8;
        juce::AudioBuffer<float> out (outputs, test::DeviceStub::blockSize);
        float peak = 0.0f;
        for (int block = 0, after = 0; block < maxBlocks && after < blocksAfterOnset; ++block)
        {
            mixer.audioDeviceIOCallbackWithContext (nullptr, 0, out.getArrayOfWritePointers(), outputs,
                                                    out.getNumSamples(), {});
            peak = std::max (peak, out.getMagnitude (0, out.getNumSamples()));
            if (peak > 0.0f)
                ++after;
            else
                juce::Thread::sleep (5);
        }
        return peak;
    }

    test::TestServices services;
    juce::AudioDeviceManager devices; // never opened
    vyr::OutputMixer mixer;
    std::shared_ptr<vyr::VyrTransport> transport = std::make_shared<vyr::VyrTransport> (devices, mixer);
    TapStub recorder;
    std::shared_ptr<VyrRhythmPlayer> player = VyrRhythmPlayer::create (*transport, &recorder);
    StateCounter counter;
    test::DeviceStub device { 0, 2 };
};

TEST_F (RhythmPlayer, PlaysEveryTempoAtItsOwnSpeedWithinWhatItCanPlay)
{
    struct Case
    {
        int tempo, beats, unit;
        int playedTempo, playedBeats, playedUnit;
    };

    // The sequencer keeps 120 bpm and the speed carries the tempo, unrounded, so that no tempo plays off by one.
    const Case cases[] {
        { 20, 9, 12, 32, 9, 8 },    { 30, 4, 4, 32, 4, 4 },       { 31, 4, 4, 32, 4, 4 },
        { 39, 4, 4, 39, 4, 4 },     { 75, 3, 4, 75, 3, 4 },       { 100, 6, 8, 100, 6, 8 },
        { 119, 12, 8, 119, 12, 8 }, { 400, 40, 64, 320, 32, 32 }, { 121, 0, 0, 121, 1, 1 },
    };

    for (const auto& c : cases)
    {
        auto record = metronome();
        std::tie (record.tempo, record.beatsPerBar, record.beatUnit) = std::tie (c.tempo, c.beats, c.unit);
        player->setPattern (record);

        SCOPED_TRACE (c.tempo);
        const auto played = player->getPattern();
        EXPECT_EQ (played.tempo, c.playedTempo);
        EXPECT_EQ (played.beatsPerBar, c.playedBeats);
        EXPECT_EQ (played.beatUnit, c.playedUnit);

        auto& ticks = player->getSequencer()->getTickPlayer();
        EXPECT_DOUBLE_EQ (ticks.speed, c.playedTempo / 120.0);
        EXPECT_DOUBLE_EQ (player->getSequencer()->getSpeed(), ticks.speed);
        EXPECT_EQ (ticks.effectiveBpm(), (double) c.playedTempo);

        const auto position = transport->getPosition();
        EXPECT_EQ (*position->getBpm(), (double) c.playedTempo);
        EXPECT_EQ (position->getTimeSignature()->numerator, c.playedBeats);
        EXPECT_EQ (position->getTimeSignature()->denominator, c.playedUnit);
    }
}

TEST_F (RhythmPlayer, LevelPanAndReverbSetTheGainsAndTheRoom)
{
    struct Case
    {
        double levelDb;
        float pan, reverb;
        float left, right;
        bool reverbOn;
    };

    const Case cases[] {
        { 0.0, 0.0f, 0.0f, 1.0f, 1.0f, false },      { -100.0, 0.0f, 0.0f, 0.0f, 0.0f, false },
        { -120.0, 0.0f, 0.0f, 0.0f, 0.0f, false },   { 6.0, 0.0f, 0.004f, 1.9953f, 1.9953f, false },
        { 0.0, -0.5f, 0.01f, 1.0f, 0.5f, true },     { 0.0, 1.0f, 0.5f, 0.0f, 1.0f, true },
        { -6.0, -2.0f, 0.0f, 0.5012f, 0.0f, false },
    };

    for (const auto& c : cases)
    {
        auto record = metronome();
        record.levelDb = c.levelDb, record.pan = c.pan, record.reverb = c.reverb;
        player->setPattern (record);

        SCOPED_TRACE (c.levelDb);
        EXPECT_NEAR (player->getLeftGain(), c.left, 1e-4);
        EXPECT_NEAR (player->getRightGain(), c.right, 1e-4);
        EXPECT_EQ (player->isReverbOn(), c.reverbOn);
    }
}

TEST_F (RhythmPlayer, ReportsAChangeOnlyWhenThereIsOne)
{
    auto record = metronome();
    record.tempo = 90;
    player->setPattern (record);
    EXPECT_EQ (counter.take(), 1);

    player->setPattern (record);
    EXPECT_EQ (counter.take(), 1);

    record.bars = 4; // the metronome's bars alone change nothing that is heard
    player->setPattern (record);
    EXPECT_EQ (counter.take(), 1);

    record.beatUnit = 8;
    player->setPattern (record);
    EXPECT_EQ (counter.take(), 2);
}

TEST_F (RhythmPlayer, ClicksWithItsFirstBeatAndReachesTheRecorderUnlessTheOutputIsOff)
{
    mixer.audioDeviceAboutToStart (&device);
    transport->setOutputOff (false, false);
    const auto beatsBefore = transport->getBeatSignal().getCount();

    player->start();
    test::deliverPostedMessages();
    EXPECT_TRUE (player->isPlaying());
    EXPECT_TRUE (transport->isRhythmPlaying());

    EXPECT_GT (renderUntilSound(), 0.01f);
    EXPECT_GT (transport->getBeatSignal().getCount(), beatsBefore);
    ASSERT_FALSE (recorder.stages.empty());
    EXPECT_EQ (recorder.stages.front(), vyr::AudioTap::Stage::rhythm);
    EXPECT_GT (recorder.peak, 0.01f);

    // Switched off, the player keeps playing, but neither the device nor the recorder hears it.
    transport->setOutputOff (true, false);
    recorder.peak = 0.0f;
    EXPECT_EQ (renderUntilSound (100), 0.0f);
    EXPECT_EQ (recorder.peak, 0.0f);

    player->stop();
    test::deliverPostedMessages();
    EXPECT_FALSE (transport->isRhythmPlaying());
    EXPECT_EQ (player->getPlayPosition(), vyr::patternStartTick);
    mixer.audioDeviceStopped();
}

TEST_F (RhythmPlayer, AMonoDeviceFeedsTheRecorderOnBothSides)
{
    test::DeviceStub mono { 0, 1 };
    mixer.audioDeviceAboutToStart (&mono);
    transport->setOutputOff (false, false);

    player->start();
    EXPECT_GT (renderUntilSound (800, 1), 0.01f);
    ASSERT_FALSE (recorder.stages.empty());
    EXPECT_GT (recorder.peak, 0.01f);
    EXPECT_EQ (recorder.leftRightDifference, 0.0f);

    player->stop();
    mixer.audioDeviceStopped();
}

TEST_F (RhythmPlayer, TheRoomChangesWhilePlayingWithoutRacingTheAudioThread)
{
    mixer.audioDeviceAboutToStart (&device);
    transport->setOutputOff (false, false);
    player->setPattern (vyr::VyrRhythmPatterns::getInstance()->getDefaultDrumsPattern());
    player->start();

    std::atomic<bool> done { false };
    std::thread audio (
        [&]
        {
            juce::AudioBuffer<float> out (2, test::DeviceStub::blockSize);
            while (! done)
                mixer.audioDeviceIOCallbackWithContext (nullptr, 0, out.getArrayOfWritePointers(), 2,
                                                        out.getNumSamples(), {});
        });

    // Every change of the room, and every start, reaches the reverb that the audio thread is running.
    auto record = player->getPattern();
    for (int change = 0; change < 200; ++change)
    {
        record.reverb = (float) (change % 5) / 4.0f;
        player->setPattern (record);
        if (change % 50 == 0)
            player->start();
    }

    done = true;
    audio.join();
    player->stop();
    mixer.audioDeviceStopped();
}

TEST_F (RhythmPlayer, TheBeatIndicatorNeverKeepsThePlayerAlive)
{
    auto indicator = std::make_unique<vyr::VyrBeatIndicator> (*transport, 4, 4, 4);
    std::weak_ptr<VyrRhythmPlayer> watched = player;

    // The transport drops the player while the indicator's thread reads it: the player goes at once, on this thread.
    transport->adoptPlayer (vyr::VyrTransport::Tool::rhythm, nullptr);
    player.reset();
    EXPECT_TRUE (watched.expired());

    juce::Thread::sleep (60); // a few of the indicator's reads of what is left
    EXPECT_EQ (indicator->getDigits(), (std::vector<int> { 1, 1 }));
    indicator.reset();

    player = VyrRhythmPlayer::create (*transport, &recorder); // for the fixture's tear-down
    transport->adoptPlayer (vyr::VyrTransport::Tool::rhythm, player);
}

TEST_F (RhythmPlayer, AnUnreadableGrooveStartsAndStopsInSilenceAgainAndAgain)
{
    mixer.audioDeviceAboutToStart (&device);
    transport->setOutputOff (false, false);

    auto broken = vyr::VyrRhythmPatterns::getInstance()->getDefaultDrumsPattern();
    broken.id = 9999;
    broken.midiResourceId = 9999;
    player->setPattern (broken);

    for (int run = 0; run < 3; ++run)
    {
        player->start();
        EXPECT_EQ (renderUntilSound (20), 0.0f);
        EXPECT_EQ (player->getPlayPosition(), vyr::patternStartTick); // an empty pattern keeps no time
        player->stop();
    }

    test::deliverPostedMessages();
    EXPECT_FALSE (transport->isRhythmPlaying());
    mixer.audioDeviceStopped();
}

TEST_F (RhythmPlayer, ANewGrooveWhilePlayingStartsAgainOnItsOwn)
{
    mixer.audioDeviceAboutToStart (&device);
    player->start();
    player->setPattern (vyr::VyrRhythmPatterns::getInstance()->getDefaultDrumsPattern());
    EXPECT_FALSE (player->isPlaying());

    test::deliverPostedMessages();
    EXPECT_TRUE (player->isPlaying());
    EXPECT_TRUE (transport->isRhythmPlaying());
    player->stop();
    mixer.audioDeviceStopped();
}

//==============================================================================
TEST (BeatIndicator, FindsTheBarAndTheBeatInEveryMetre)
{
    using Place = vyr::VyrBeatIndicator::BarAndBeat;

    struct Case
    {
        juce::int64 ticks;
        int beats, unit;
        Place place;
    };

    const Case cases[] {
        { 960, 4, 4, { 0, 0 } },
        { 960 + 960, 4, 4, { 0, 1 } },
        { 960 + 3840, 4, 4, { 1, 0 } },
        { 960 + 2880 + 480, 6, 8, { 1, 1 } },
        { 960 + 9 * 480, 12, 8, { 0, 9 } },
        { 960 + 5760 + 479, 12, 8, { 1, 0 } },
        { 960 + 120, 4, 32, { 0, 1 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (vyr::VyrBeatIndicator::locate (c.ticks, c.beats, c.unit), c.place) << c.ticks;
}

TEST_F (RhythmPlayer, TheBeatIndicatorShowsBarsOnlyForGrooves)
{
    struct Case
    {
        int bars, beats, unit;
        const char* mask;
        std::vector<int> digits;
        juce::String tooltip;
    };

    const Case cases[] {
        { 8, 4, 4, "-:-", { 1, 1 }, "bar : beat" },
        { -1, 4, 4, "-", { 1 }, "beat" },
        { 16, 12, 8, "--:--", { 0, 1, 0, 1 }, "bar : beat" },
        { 120, 6, 8, "---:-", { 0, 0, 1, 1 }, "bar : beat" },
    };

    for (const auto& c : cases)
    {
        vyr::VyrBeatIndicator indicator (*transport, c.bars, c.beats, c.unit);
        EXPECT_EQ (indicator.getMask(), c.mask);
        EXPECT_EQ (indicator.getDigits(), c.digits);
        EXPECT_EQ (indicator.getTooltip(), c.tooltip);
    }
}

} // namespace
