#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace vyr
{

/** The metronome track's two notes, which its channel plays as the chosen sound's click and accent. */
inline constexpr int metronomeClickNote = 32;
inline constexpr int metronomeAccentNote = 33;

/** Time of the rhythm player: 960 ticks to the quarter note; every pattern starts one quarter note in. */
constexpr int ticksPerQuarter = 960;
constexpr juce::int64 patternStartTick = ticksPerQuarter;

struct MidiEvent
{
    enum Type
    {
        meta = 1,
        programChange = 2,
        controller = 3,
        pitchWheel = 4,
        noteOff = 5,
        noteOn = 6
    };

    /** Passes mute and solo. */
    static constexpr juce::uint16 noChannel = 65535;

    int number = 0;
    juce::uint16 channel = noChannel;
    juce::int64 tick = 0;
    int type = meta;
    std::vector<juce::uint8> data;
};

struct MidiTrack
{
    virtual ~MidiTrack() = default;

    enum Kind
    {
        drums = 0,
        metronome = 1
    };

    int kind = drums;
    int channel = 0;
    bool solo = false;
    bool mute = false;
    juce::StringPairArray texts;
    juce::MidiMessageSequence sequence;
    int minVelocity = 0;
    int maxVelocity = 127;
};

/** Where dispatched events go. */
class MidiReceiver
{
public:
    virtual ~MidiReceiver() = default;

    virtual void allNotesOff() = 0;
    virtual void noteOn (unsigned channel, unsigned note, unsigned velocity, unsigned length, bool flag) = 0;
    virtual void noteOff (unsigned channel, unsigned note, unsigned velocity, unsigned length, bool flag) = 0;
    virtual void programChange (unsigned channel, unsigned program) = 0;
    virtual void controller (unsigned channel, unsigned controller, unsigned value) = 0;
    virtual void pitchWheel (unsigned channel, int byte1, int byte2, bool flag) = 0;
    virtual void text (unsigned channel, const juce::String& key, const juce::String& text) = 0;
    virtual void resetControllers() = 0;
};

/** The receivers that the sequencer dispatches to; a program change or a controller sent through it goes to each in
    turn, on the caller's thread.
*/
class MidiTransmitter : public std::vector<std::shared_ptr<MidiReceiver>>
{
public:
    virtual ~MidiTransmitter() = default;

    void sendProgramChange (unsigned channel, unsigned program);
    void sendController (unsigned channel, unsigned controller, unsigned value);
};

/** The sequencer's time source in milliseconds. The program reads the high-resolution counter; tests bring their own.
 */
using SequencerClock = std::function<double()>;
SequencerClock highResolutionClock();

/** Turns elapsed time into a tick position between a start tick and the end of the pattern. A lap that ends late makes
    the next one as much shorter, so that laps keep to the clock over any length of play.
*/
class MidiTickPlayer
{
public:
    explicit MidiTickPlayer (SequencerClock clock) : clock (std::move (clock)) {}
    virtual ~MidiTickPlayer() = default;

    /** The tempo that a timing run uses: speed times bpm to the nearest whole number. */
    double effectiveBpm() const noexcept;
    void restartTiming();
    void update();
    double now() const { return clock(); }

    std::recursive_mutex lock;
    double bpm = 120.0;
    juce::int64 currentTick = 0;
    juce::int64 endTick = 0;
    double msPerTick = 0.0;
    juce::int64 startTick = 0;
    double startMs = 0.0;
    double remainingMs = 0.0;
    double nowMs = 0.0;
    double prevNowMs = 0.0;
    double overshootMs = 0.0;
    double speed = 1.0;
    bool running = false;

private:
    SequencerClock clock;
};

class MidiSequencer;

/** Fills a sequencer with events; made by the sequencer, which it keeps alive. */
class MidiSequenceHandler
{
public:
    MidiSequenceHandler (std::shared_ptr<MidiSequencer>, const std::vector<int>& channels);
    virtual ~MidiSequenceHandler() = default;

    void addNoteOn (juce::int64 tick, int channel, int note, int velocity);
    void addNoteOff (juce::int64 tick, int channel, int note, int velocity);
    void addEndOfTrack (juce::int64 tick, int channel);

private:
    void add (juce::int64 tick, int channel, int type, std::vector<juce::uint8> data);
    std::shared_ptr<MidiSequencer> sequencer;
};

/** Hands the note-ons, note-offs and ends of the tracks to a handler, on the tracks' own channels, with the notes'
    numbers and velocities held to 127. Any thread that owns the tracks.
*/
class MidiSequenceParser
{
public:
    explicit MidiSequenceParser (const std::vector<std::shared_ptr<MidiTrack>>* tracks) : tracks (tracks) {}
    virtual ~MidiSequenceParser() = default;

    void parse (MidiSequenceHandler&);

private:
    const std::vector<std::shared_ptr<MidiTrack>>* tracks;
};

/** Plays a list of timed MIDI events in a loop to its transmitter's receivers, from the loop start to the last event,
    polling its clock once a millisecond on a real-time thread. All public functions may be called from any thread;
    receivers are called with the sequencer's lock held.
*/
class MidiSequencer : public std::enable_shared_from_this<MidiSequencer>
{
public:
    /** The tempo, in percent, that every sequence is built for: the speed alone sets the tempo that is heard. */
    static constexpr int tempoPercent = 100;

    /** With startsThread false, nothing runs by itself: whoever drives it calls beginRun, runOnce and endRun. */
    static std::shared_ptr<MidiSequencer> create (SequencerClock clock = highResolutionClock(),
                                                  bool startsThread = true);
    virtual ~MidiSequencer();

    void setPlaying (bool);
    void stop();
    bool isPlaying() const;
    void setTempo (double bpm);
    /** The tick player's rate against the sequencer's base of 120 bpm; 1 at first. */
    void setSpeed (double speed);
    double getSpeed() const;
    void setPosition (juce::int64 tick);
    juce::int64 getPosition() const;
    juce::int64 getEndPosition() const;
    void setLoopStart (juce::int64 tick);
    void addEvent (std::shared_ptr<MidiEvent>);
    std::shared_ptr<MidiSequenceHandler> createSequenceHandler (const std::vector<int>& channels);
    void sortEvents();
    void resetReceivers();
    void setTrackSolo (int channel, bool);
    void setTrackMute (int channel, bool);
    void setTransmitter (std::shared_ptr<MidiTransmitter>);
    std::shared_ptr<MidiTransmitter> getTransmitter() const;
    MidiTickPlayer& getTickPlayer() noexcept { return tickPlayer; }

    /** One run of the updater: beginRun once, then runOnce until it gives false, then endRun. */
    void beginRun();
    bool runOnce();
    void endRun();

private:
    MidiSequencer (SequencerClock, bool startsThread);
    friend class MidiSequenceHandler;

    struct Entry
    {
        bool solo = false, mute = false;
    };

    void clearEvents();
    void setChannels (const std::vector<int>& channels);
    int entryOf (int channel) const;
    void setSolo (int entry, bool);
    void setMute (int entry, bool);
    void allNotesOffEverywhere();
    bool passes (const MidiEvent&) const;
    void resetEventPlayer();
    void dispatchDueEvents();
    void dispatch (const MidiEvent&);
    bool hasTiming() const;

    class Updater;

    mutable std::recursive_mutex lock;
    bool resetPending = false;
    bool playing = false;
    bool silenced = true;
    bool leaving = false;
    double speedFactor = 1.0;
    juce::int64 loopStart = patternStartTick;
    std::shared_ptr<MidiTransmitter> transmitter;
    MidiTickPlayer tickPlayer;

    std::vector<std::shared_ptr<MidiEvent>> events;
    juce::int64 lastTick = 0, prevTick = 0, resumeTick = 0;
    size_t resumeIndex = 0;
    bool fresh = true;

    std::vector<Entry> entries;
    std::vector<int> entryIndex;
    bool anySolo = false;

    std::unique_ptr<Updater> updater;
};

} // namespace vyr
