#include "RhythmFixtures.h"
#include "support/MessageLoop.h"
#include "tools/rhythm/RhythmTracks.h"

#include <gmock/gmock.h>

namespace
{
using test::ManualClock;
using test::RecordingReceiver;
using vyr::MidiSequencer;

struct Rig
{
    explicit Rig (std::shared_ptr<vyr::MidiTrack> track)
    {
        track->channel = 1;
        test::load (*sequencer, { track });
        auto transmitter = std::make_shared<vyr::MidiTransmitter>();
        transmitter->push_back (receiver);
        sequencer->setTransmitter (transmitter);
    }

    void start (double bpm)
    {
        sequencer->setLoopStart (vyr::patternStartTick);
        sequencer->setPosition (vyr::patternStartTick);
        sequencer->setPlaying (true);
        sequencer->setSpeed (bpm / 120.0);
        sequencer->beginRun();
    }

    /** Polls once a millisecond, with the given extra lateness on some polls. */
    void runFor (double ms, double stepMs = 1.0)
    {
        for (double end = clock.ms + ms; clock.ms < end; clock.ms += stepMs)
            sequencer->runOnce();
    }

    ManualClock clock;
    std::shared_ptr<MidiSequencer> sequencer = MidiSequencer::create (clock.get(), false);
    std::shared_ptr<RecordingReceiver> receiver = std::make_shared<RecordingReceiver> (&clock);
};

// The speed is the tempo over 120 without rounding to whole percent, so every whole tempo plays true.
TEST (Sequencer, MetronomeKeepsTimeOverManyLapsWithItsAccentOnTheFirstBeat)
{
    for (double bpm : { 75.0, 120.0, 97.0 })
    {
        Rig rig (vyr::buildMetronomeTrack (4, 4, 2));
        const auto startMs = rig.clock.ms;
        rig.start (bpm);
        const double beatMs = 60000.0 / bpm;
        rig.runFor (beatMs * 8 * 6 - 0.5); // six laps of two bars

        auto clicks = rig.receiver->noteOns();
        ASSERT_EQ (clicks.size(), 48u) << bpm;
        for (size_t n = 0; n < clicks.size(); ++n)
        {
            EXPECT_NEAR (clicks[n].ms - startMs, (double) n * beatMs, 1.5) << bpm << " bpm, beat " << n;
            EXPECT_EQ (clicks[n].note, n % 4 == 0 ? 33u : 32u);
        }
    }
}

TEST (Sequencer, ALateLapIsMadeUpByTheNext)
{
    Rig rig (vyr::buildMetronomeTrack (4, 4, 1));
    const auto startMs = rig.clock.ms;
    rig.start (120.0);
    rig.runFor (1995.0);
    rig.clock.ms += 8.0; // the thread was held up across the lap's end
    rig.runFor (2000.0 * 3);

    auto clicks = rig.receiver->noteOns();
    ASSERT_GE (clicks.size(), 16u);
    EXPECT_NEAR (clicks[4].ms - startMs, 2003.0, 1.0); // the first beat of lap two came late...
    EXPECT_NEAR (clicks[8].ms - startMs, 4000.0, 1.0); // ...and lap three is on time again
    EXPECT_NEAR (clicks[12].ms - startMs, 6000.0, 1.0);
}

TEST (Sequencer, SeekingSilencesTheReceiversBeforeAnyFurtherEvent)
{
    Rig rig (vyr::buildMetronomeTrack (4, 4, 2));
    rig.start (120.0);
    rig.runFor (700.0);
    rig.receiver->calls.clear();
    rig.sequencer->setPosition (vyr::patternStartTick);
    rig.runFor (10.0);

    ASSERT_GE (rig.receiver->calls.size(), 3u);
    EXPECT_EQ (rig.receiver->calls[0].what, "allNotesOff");
    EXPECT_EQ (rig.receiver->calls[1].what, "resetControllers");
    EXPECT_EQ (rig.receiver->calls[2].what, "noteOn");
    EXPECT_EQ (rig.receiver->calls[2].note, 33u);
}

TEST (Sequencer, AnEmptySequenceKeepsNoTimeAndPlaysNothing)
{
    ManualClock clock;
    auto sequencer = MidiSequencer::create (clock.get(), false);
    auto receiver = std::make_shared<RecordingReceiver>();
    auto transmitter = std::make_shared<vyr::MidiTransmitter>();
    transmitter->push_back (receiver);
    sequencer->setTransmitter (transmitter);
    sequencer->setPosition (vyr::patternStartTick);
    sequencer->setPlaying (true);
    sequencer->beginRun();
    for (int i = 0; i < 50; ++i, clock.ms += 1.0)
        ASSERT_TRUE (sequencer->runOnce());

    EXPECT_EQ (sequencer->getPosition(), vyr::patternStartTick);
    EXPECT_EQ (sequencer->getTickPlayer().msPerTick, 0.0);
    EXPECT_TRUE (receiver->noteOns().empty());
    sequencer->stop();
    EXPECT_FALSE (sequencer->runOnce());
}

TEST (Sequencer, EffectiveTempoIsRoundedFromSpeedTimesTempo)
{
    ManualClock clock;
    vyr::MidiTickPlayer ticks (clock.get());
    ticks.speed = 0.83;
    EXPECT_EQ (ticks.effectiveBpm(), 100.0);
    ticks.speed = 75.0 / 120.0;
    EXPECT_EQ (ticks.effectiveBpm(), 75.0);

    ticks.speed = 1.0;
    ticks.currentTick = 960;
    ticks.endTick = 960 + 3840;
    ticks.restartTiming();
    EXPECT_NEAR (ticks.msPerTick, 60000.0 / (120.0 * 960.0), 1e-9);
    EXPECT_NEAR (ticks.remainingMs, 2000.0, 1e-9);
}

TEST (Sequencer, EventsSortNoteOffsBeforeNoteOnsAndKeepOrderOtherwise)
{
    ManualClock clock;
    auto sequencer = MidiSequencer::create (clock.get(), false);
    auto handler = sequencer->createSequenceHandler ({ 1 });
    handler->addNoteOn (960, 1, 40, 100);
    handler->addNoteOn (960, 1, 41, 100);
    handler->addNoteOff (960, 1, 39, 0);
    handler->addEndOfTrack (3840, 1);
    handler->addNoteOn (480, 1, 38, 90);
    sequencer->sortEvents();

    RecordingReceiver receiver;
    auto transmitter = std::make_shared<vyr::MidiTransmitter>();
    transmitter->push_back (std::shared_ptr<vyr::MidiReceiver> (&receiver, [] (auto*) {}));
    sequencer->setTransmitter (transmitter);
    sequencer->setPlaying (true);
    sequencer->setPosition (1920);
    sequencer->beginRun();
    sequencer->runOnce();

    std::vector<std::pair<juce::String, unsigned>> order;
    for (auto& call : receiver.calls)
        if (call.what.startsWith ("note"))
            order.emplace_back (call.what, call.note);
    EXPECT_THAT (order, testing::ElementsAre (testing::Pair ("noteOn", 38u), testing::Pair ("noteOff", 39u),
                                              testing::Pair ("noteOn", 40u), testing::Pair ("noteOn", 41u)));
    EXPECT_EQ (sequencer->getEndPosition(), 3840);
}

TEST (Sequencer, MutedChannelsAreSkippedAndSoloWins)
{
    ManualClock clock;
    auto sequencer = MidiSequencer::create (clock.get(), false);
    auto handler = sequencer->createSequenceHandler ({ 1, 2 });
    handler->addNoteOn (960, 1, 36, 100);
    handler->addNoteOn (960, 2, 32, 100);
    handler->addEndOfTrack (1920, 1);
    sequencer->sortEvents();
    auto receiver = std::make_shared<RecordingReceiver>();
    auto transmitter = std::make_shared<vyr::MidiTransmitter>();
    transmitter->push_back (receiver);
    sequencer->setTransmitter (transmitter);

    auto notesPlayed = [&]
    {
        receiver->calls.clear();
        sequencer->setPlaying (true);
        sequencer->setPosition (960);
        sequencer->beginRun();
        sequencer->runOnce();
        std::vector<unsigned> notes;
        for (auto& call : receiver->noteOns())
            notes.push_back (call.note);
        return notes;
    };

    EXPECT_THAT (notesPlayed(), testing::ElementsAre (36u, 32u));
    sequencer->setTrackMute (1, true);
    EXPECT_THAT (notesPlayed(), testing::ElementsAre (32u));
    sequencer->setTrackSolo (1, true); // solo lifts the mute
    EXPECT_THAT (notesPlayed(), testing::ElementsAre (36u));
}

TEST (Sequencer, DrumTrackMovesInAQuarterAndTurnsChokesIntoNoteOffs)
{
    juce::MidiMessageSequence file;
    file.addEvent (juce::MidiMessage::textMetaEvent (3, "groove"), 0);
    file.addEvent (juce::MidiMessage::noteOn (1, 36, (juce::uint8) 40), 0);
    file.addEvent (juce::MidiMessage::noteOff (1, 36), 120);
    file.addEvent (juce::MidiMessage::noteOn (1, 63, (juce::uint8) 110), 480);
    file.addEvent (juce::MidiMessage::endOfTrack(), 3840);

    auto track = vyr::buildDrumTrack (file);
    ASSERT_NE (track, nullptr);
    EXPECT_EQ (track->minVelocity, 40);
    EXPECT_EQ (track->maxVelocity, 110);

    std::vector<std::tuple<double, juce::String, int>> got;
    for (auto* e : track->sequence)
        got.emplace_back (e->message.getTimeStamp(),
                          e->message.isNoteOn()    ? "on"
                          : e->message.isNoteOff() ? "off"
                                                   : "end",
                          e->message.isEndOfTrackMetaEvent() ? 0 : e->message.getNoteNumber());
    using T = std::tuple<double, juce::String, int>;
    EXPECT_THAT (got, testing::ElementsAre (T { 960, "on", 36 }, T { 1440, "off", 60 }, T { 1440, "off", 61 },
                                            T { 1440, "off", 62 }, T { 4800, "end", 0 }));
    EXPECT_EQ (vyr::buildDrumTrack (juce::MidiMessageSequence())->minVelocity, 1000);
    EXPECT_EQ (vyr::buildDrumTrack (265), nullptr); // a resource that holds no groove
}

TEST (Sequencer, MetronomeTrackClicksOnEveryBeatOfTheSignature)
{
    struct Case
    {
        int beats, unit, bars;
        std::vector<double> accents, clicks;
        double end;
    };
    for (auto& c : std::vector<Case> { { 4, 4, 2, { 960, 4800 }, { 1920, 2880, 3840, 5760, 6720, 7680 }, 8640 },
                                       { 3, 8, 1, { 960 }, { 1440, 1920 }, 2400 } })
    {
        auto track = vyr::buildMetronomeTrack (c.beats, c.unit, c.bars);
        std::vector<double> accents, clicks, ends;
        for (auto* e : track->sequence)
        {
            if (e->message.isNoteOn())
                (e->message.getNoteNumber() == 33 ? accents : clicks).push_back (e->message.getTimeStamp());
            if (e->message.isEndOfTrackMetaEvent())
                ends.push_back (e->message.getTimeStamp());
        }
        EXPECT_EQ (accents, c.accents);
        EXPECT_EQ (clicks, c.clicks);
        EXPECT_THAT (ends, testing::ElementsAre (c.end));
    }
}

// A start right after a stop must not be lost with the run that is ending.
TEST (SequencerThreads, StartingAgainRightAfterAStopPlays)
{
    auto sequencer = MidiSequencer::create();
    auto track = vyr::buildMetronomeTrack (4, 4, 1);
    track->channel = 1;
    test::load (*sequencer, { track });
    auto receiver = std::make_shared<RecordingReceiver>();
    auto transmitter = std::make_shared<vyr::MidiTransmitter>();
    transmitter->push_back (receiver);
    sequencer->setTransmitter (transmitter);

    for (int round = 0; round < 20; ++round)
    {
        sequencer->setPlaying (true);
        juce::Thread::sleep (round % 3);
        sequencer->stop();
        sequencer->setPosition (960);
        sequencer->setPlaying (true);
        juce::Thread::sleep (5); // for a run that has seen the stop to end
        auto running = [&]
        {
            std::scoped_lock hold (sequencer->getTickPlayer().lock);
            return sequencer->getTickPlayer().running;
        };
        // A new run sets the flag once its thread gets going, which a loaded machine may put off.
        ASSERT_TRUE (test::waitUntil (running)) << round;
        sequencer->stop();
    }
    sequencer.reset(); // joins the updater before its calls are read
    EXPECT_FALSE (receiver->noteOns().empty());
}

} // namespace
