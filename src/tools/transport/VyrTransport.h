#pragma once

#include "base/WeakPoster.h"
#include "tools/transport/BeatSignal.h"
#include "tools/transport/OutputMixer.h"
#include "tools/transport/VyrBasePlayer.h"
#include "ui/mainwindow/TransportControl.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace vyr
{

/** The standalone program's audio callback and the hub of the practice tools: it plays the attached processor with the
    MIDI of all inputs, is the processor's play head, owns the tool players and holds the output switch.

    The players are callbacks of the output mixer of their own, so the transport carries only the processor. Build,
    attach, switch and listen on the message thread; the device calls in on its own threads.
*/
class VyrTransport : public juce::AudioIODeviceCallback,
                     public juce::MidiInputCallback,
                     private juce::Timer,
                     public juce::AudioPlayHead,
                     private VyrBasePlayer::Listener,
                     public TransportControl
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;

        virtual void audioDeviceStarted() {}
        virtual void outputOffChanged (bool /*off*/) {}
        virtual void masterGainChanged (float /*dB*/) {}
        virtual void rhythmStarted() {}
        virtual void rhythmStopped() {}
        virtual void rhythmStateChanged() {}
        virtual void backingTrackStateChanged() {}
        virtual void backingTrackStarted() {}
        virtual void backingTrackStopped() {}
        virtual void recordingStarted() {}
        virtual void recordingStopped() {}
        virtual void recordingPositionChanged (int /*seconds*/) {}
        virtual void looperStarted() {}
        virtual void looperStopped() {}
        virtual void looperStateChanged() {}
        virtual void looperPositionChanged (int /*value*/) {}
    };

    /** Starts with the output off. Both must outlive the transport. */
    VyrTransport (juce::AudioDeviceManager&, OutputMixer&);
    ~VyrTransport() override;

    //==============================================================================
    // Owner side.

    /** Joins the mixer as audio callback, and the device manager as callback of all MIDI inputs. */
    void registerDeviceCallbacks();
    void unregisterDeviceCallbacks();

    /** Prepares the processor when the device format is known. Null detaches. */
    void setProcessor (juce::AudioProcessor*);

    /** The program's own processor also gets the recorder's and the looper's taps. */
    void attachProcessor (juce::AudioProcessor*);
    void clearProcessor() override;
    juce::AudioProcessor* getProcessor() const noexcept { return processor; }

    void startMidiInputScan() { startTimer (midiScanMilliseconds); }
    void stopMidiInputScan() { stopTimer(); }
    bool isScanningMidiInputs() const { return isTimerRunning(); }

    juce::AudioPlayHead* getPlayHead() noexcept { return this; }
    OutputMixer& getMixer() const noexcept { return mixer; }

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    //==============================================================================
    // The output switch and the master gain. Message thread.

    bool isOutputOff() const override { return outputOff; }
    void setOutputOff (bool off, bool notify) override;
    float getMasterGainDb() const override;
    void setMasterGainDb (float) override;

    /** Whether the input of the running device is not a microphone. */
    bool hasAudioInterface() const noexcept { return audioInterfaceConnected; }

    //==============================================================================
    // The play head's tempo and metre, which the rhythm player sets. Any thread.

    void setTempo (double bpm) noexcept { tempo = bpm; }
    void setTimeSignature (int numerator, int denominator) noexcept;
    juce::Optional<PositionInfo> getPosition() const override;

    /** A length in samples made longer to end past the next whole beat of the current tempo and beat unit: a take of
        exactly four beats becomes five. Unchanged without a rhythm player. */
    juce::int64 roundUpToBeat (juce::int64 samples, double sampleRate) const noexcept;

    //==============================================================================
    // The players. Each may be missing, and then what reaches it does nothing.

    void stopAllPlayers() override;
    bool isRhythmPlaying() const noexcept { return rhythmPlaying; }
    bool isBackingTrackPlaying() const noexcept { return backingTrackPlaying; }
    bool isRecording() const noexcept { return recording; }
    bool isLooperPlaying() const noexcept { return looper != nullptr && looperPlaying; }

    bool hasRhythmPlayer() const noexcept { return rhythmPlayer != nullptr; }
    bool hasBackingTrackPlayer() const noexcept { return backingTrackPlayer != nullptr; }
    bool hasRecorder() const noexcept { return recorder != nullptr; }
    bool hasLooper() const noexcept { return looper != nullptr; }

    /** Asks the recorder to open its history dialog, playing the newest recording when playNewest is set; nothing
        without a recorder. Message thread. */
    void showRecordingHistory (bool playNewest = false);

    //==============================================================================
    void audioDeviceIOCallbackWithContext (const float* const* inputs, int numInputs, float* const* outputs,
                                           int numOutputs, int numSamples,
                                           const juce::AudioIODeviceCallbackContext&) override;
    void audioDeviceAboutToStart (juce::AudioIODevice*) override;
    void audioDeviceStopped() override;
    void audioDeviceError (const juce::String& message) override;
    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage&) override;

    static constexpr int midiScanMilliseconds = 500;

    enum class Tool
    {
        rhythm,
        backingTrack,
        recorder,
        looper
    };

    /** Takes a tool player, and listens to it, in place of any earlier one. */
    void adoptPlayer (Tool, std::shared_ptr<VyrBasePlayer>);

    /** Null while the tool has no player. Message thread. */
    VyrBasePlayer* getPlayer (Tool tool) noexcept { return getSlot (tool).get(); }

    /** Counts every note that the rhythm player plays, on the audio thread and without waiting. A listener that wants
        to start on the next beat calls getBeatSignal().waitForNextBeat (1000) on its own thread. Any thread.
    */
    BeatSignal& getBeatSignal() noexcept { return beatSignal; }

private:
    std::shared_ptr<VyrBasePlayer>& getSlot (Tool) noexcept;

    void timerCallback() override;
    void classifyInput (juce::AudioIODevice&);
    void layOutChannels (const float* const* inputs, int numInputs, float* const* outputs, int numOutputs,
                         int numSamples) noexcept;
    void postToListeners (std::function<void (Listener&)>);

    void playerStarted (VyrBasePlayer*) override;
    void playerStopped (VyrBasePlayer*) override;
    void playerStateChanged (VyrBasePlayer*) override;
    void playerLooped (VyrBasePlayer*) override {}
    void playerPositionChanged (VyrBasePlayer*, int value) override;
    void playerReported (VyrBasePlayer*, bool started);

    juce::AudioDeviceManager& deviceManager;
    OutputMixer& mixer;

    juce::CriticalSection callbackLock; // for the processor, the format and isPrepared
    juce::AudioProcessor* processor = nullptr;
    double sampleRate = 0.0;
    int blockSize = 0;
    bool isPrepared = false;
    int numInputChannels = 0, numOutputChannels = 0;
    std::vector<float*> channelPointers;
    juce::AudioBuffer<float> spareBuffer;
    juce::MidiBuffer incomingMidi;
    juce::MidiMessageCollector midiCollector;

    std::atomic<bool> audioInterfaceConnected { false };
    bool inputIsMicrophone = false;

    std::atomic<double> tempo { 120.0 };
    std::atomic<int> timeSignatureNumerator { 4 }, timeSignatureDenominator { 4 };

    /** The switch twice: one copy for the message thread, one for the audio thread. */
    bool outputOff = false;
    std::atomic<bool> outputOffValue { false };

    juce::StringArray midiInputIdentifiers;

    std::shared_ptr<VyrBasePlayer> rhythmPlayer, backingTrackPlayer, recorder, looper;
    bool rhythmPlaying = false, backingTrackPlaying = false, recording = false, looperPlaying = false;

    BeatSignal beatSignal;

    juce::ListenerList<Listener> listeners;
    cmn::WeakPoster poster;

    JUCE_DECLARE_NON_COPYABLE (VyrTransport)
};

} // namespace vyr
