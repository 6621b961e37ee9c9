#pragma once

#include "base/LevelWatcher.h"
#include "engine/AudioTap.h"
#include "tools/rhythm/MidiChannels.h"
#include "tools/rhythm/VyrRhythmEq.h"
#include "tools/rhythm/VyrRhythmPatterns.h"
#include "tools/transport/VyrTransport.h"

namespace vyr
{

/** The practice tools' rhythm player: a metronome or a drum groove from the rhythm library, looped until stopped, with
    its own level, pan, reverb and EQ.

    It turns the pattern into a MIDI track, plays that through its sequencer and router into the drum or the metronome
    channel, and renders the channel as a callback of the transport's output mixer, feeding the recorder with what it
    plays. Every note the channels play counts a beat of the transport's beat signal on the audio thread.

    Build, set the pattern, start and stop on the message thread (start and stop also from any thread but the audio
    thread). Its own thread follows the sequencer's position, which playPosition gives to any thread without a lock.
*/
class VyrRhythmPlayer : public VyrBasePlayer,
                        private juce::Thread,
                        private juce::AudioIODeviceCallback,
                        public MidiSynthesizer,
                        public std::enable_shared_from_this<VyrRhythmPlayer>
{
public:
    /** A player that has joined the transport's mixer and built the track of the library's default pattern. The
        recorder may be null. The clock times the sequencer.
    */
    static std::shared_ptr<VyrRhythmPlayer> create (VyrTransport&, AudioTap* recorder,
                                                    SequencerClock clock = highResolutionClock());
    ~VyrRhythmPlayer() override;

    //==============================================================================
    void start() override;
    bool isPlaying() const override;
    void stop() override;
    void setOutputOff (bool off) override;

    /** Plays the record from now on, limited to what the player can play: 1 to 32 beats of a power-of-two unit up to
        32, at 32 to 320 bpm. Tempo, level, pan, reverb, accent, sound and EQ change the running sound; another groove,
        or another metre of the metronome, rebuilds the track and starts again. An equal record does nothing.
    */
    void setPattern (const VyrRhythmPattern&);
    VyrRhythmPattern getPattern() const;

    /** What setPattern plays of a record. */
    static VyrRhythmPattern limited (VyrRhythmPattern);

    /** The sequencer's speed for a tempo: it always runs at 120 bpm. */
    static double speedOf (int tempo) noexcept { return tempo / 120.0; }

    /** Sequencer ticks, from patternStartTick; patternStartTick while stopped. Any thread. */
    juce::int64 getPlayPosition() const noexcept { return playPosition.load(); }

    /** The same position for a reader on another thread, which may keep it past the player: holding it never keeps
        the player alive, so the player is never destroyed on the reader's thread.
    */
    std::shared_ptr<const std::atomic<juce::int64>> getPlayPositionFeed() const noexcept { return positionFeed; }

    const std::shared_ptr<cmn::LevelWatcher>& getLevelWatcher() const noexcept { return levelWatcher; }
    MidiSequencer* getSequencer() const noexcept { return sequencer.get(); }

    /** The targets of the output gains of the two channels, after level and pan. */
    float getLeftGain() const noexcept { return leftGain.getTargetValue(); }
    float getRightGain() const noexcept { return rightGain.getTargetValue(); }
    bool isReverbOn() const noexcept { return reverbOn.load(); }

    //==============================================================================
    std::shared_ptr<MidiChannel> createChannel (std::shared_ptr<MidiTrack>) override;
    void releaseChannel (std::shared_ptr<MidiChannel>) override;
    bool hasChannel (std::shared_ptr<MidiChannel>) override;
    void open() override;
    void close() override;

    //==============================================================================
    void audioDeviceIOCallbackWithContext (const float* const* inputs, int numInputs, float* const* outputs,
                                           int numOutputs, int numSamples,
                                           const juce::AudioIODeviceCallbackContext&) override;
    void audioDeviceAboutToStart (juce::AudioIODevice*) override;
    void audioDeviceStopped() override;
    void audioDeviceError (const juce::String&) override {}

private:
    VyrRhythmPlayer (VyrTransport&, AudioTap* recorder, SequencerClock);

    bool applyMix (const VyrRhythmPattern& next, const VyrRhythmPattern& previous, bool active);
    bool applyClicks (const VyrRhythmPattern& next, const VyrRhythmPattern& previous, bool active);
    void createSequencer (SequencerClock);
    void rebuildTrack();
    bool prepare();
    void stopAndReset();
    void assignChannels();
    void prepareChannel (MidiChannel&);
    void updateGains (bool ramp);
    bool isActive() const;
    void applyReverb (float amount);
    void run() override;
    void startPass();
    void renderChannels (juce::AudioBuffer<float>&) noexcept;
    void applyRoom (juce::AudioBuffer<float>&) noexcept;
    void tapRecorder (juce::AudioBuffer<float>&) noexcept;

    VyrTransport& transport;
    AudioTap* const recorder;

    std::vector<std::shared_ptr<MidiTrack>> tracks;
    const std::shared_ptr<cmn::LevelWatcher> levelWatcher;
    VyrRhythmPattern pattern;

    juce::CriticalSection mainLock;
    std::shared_ptr<MidiSequencer> sequencer;
    MidiSynthesizer* synthesizer = nullptr;
    std::shared_ptr<MidiChannelRouter> router;
    std::shared_ptr<MidiTransmitter> transmitter;
    bool playingFlag = false, positionPending = false, repeatOn = false;
    int passCount = 0;
    juce::int64 passEnd = 0;
    const std::shared_ptr<std::atomic<juce::int64>> positionFeed =
        std::make_shared<std::atomic<juce::int64>> (patternStartTick);
    std::atomic<juce::int64>& playPosition = *positionFeed;
    std::atomic<bool> outputOff { false };

    double levelGain = 1.0;
    float pan = 0.0f;
    juce::SmoothedValue<float> leftGain { 1.0f }, rightGain { 1.0f };

    /** The audio thread alone touches the reverb once the device runs: the message thread asks for a room and a
        reset through these, and the next block takes them.
    */
    juce::Reverb reverb;
    std::atomic<bool> reverbOn { false }, reverbResetPending { false };
    std::atomic<float> reverbAmount { 0.0f };
    float appliedReverbAmount = -1.0f;

    /** Held by the audio thread through the rendering of a block. */
    juce::CriticalSection renderLock;
    std::vector<std::shared_ptr<MidiChannel>> renderList;
    juce::MidiBuffer midi;
    juce::AudioBuffer<float> recorderPiece; // both sides of a mono device for the recorder
    double sampleRate = 0.0;
    int blockSize = 0, numInputs = 0, numOutputs = 0;

    juce::MidiMessageCollector collector;
    juce::AudioFormatManager formats;
    std::shared_ptr<MidiChannelDrums> drums;
    std::shared_ptr<MidiChannelMetronome> metronome;
    VyrRhythmEq eq;

    JUCE_DECLARE_NON_COPYABLE (VyrRhythmPlayer)
};

} // namespace vyr
