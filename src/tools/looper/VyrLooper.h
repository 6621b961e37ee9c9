#pragma once

#include "base/SettingsFile.h"
#include "base/WeakPoster.h"
#include "engine/AudioTap.h"
#include "tools/audition/LoopWriteJob.h"
#include "tools/looper/VyrLooperLayer.h"
#include "tools/transport/VyrBasePlayer.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <span>

namespace vyr
{

class VyrTransport;
class VyrNoiseReduction;

/** The multi-layer looper: a first take fixes the loop's length, rounded up past the next beat; overdubs are laid over
    the running loop as new layers. It can wait for the player's signal before a take, plays its layers into the
    transport's mixer, writes each take to a WAV file of its own and keeps settings and layers from one run to the
    next.

    The capture tap and the device callback run on the audio thread and neither allocate nor touch a file; whatever
    they report reaches the message thread through the looper's timer, which runs while the looper plays, waits, records
   or has a file to write. Everything else is for the message thread. The loop's length is kept in seconds, so that it
   survives a change of the device's rate.
*/
class VyrLooper : public VyrBasePlayer,
                  public juce::AudioIODeviceCallback,
                  public juce::ChangeBroadcaster,
                  public AudioTap,
                  private juce::Timer
{
public:
    enum State
    {
        Stopped = 0,
        WaitingToRecord,
        Playing,
        Recording,
        WaitingToOverdub,
        Overdubbing
    };

    /** Reads the settings and joins the transport's mixer. */
    explicit VyrLooper (VyrTransport&);
    ~VyrLooper() override;

    void start() override;
    bool isPlaying() const override { return state != Stopped; }
    void stop() override;
    void setOutputOff (bool off) override;

    int getState() const noexcept { return state; }

    /** Where start would go from the state, or from the current one for a negative argument. */
    int getNextState (int fromState = -1) const;
    static juce::String getStateText (int);
    juce::String getStateText() const { return getStateText (state); }

    //==============================================================================
    std::vector<std::shared_ptr<VyrLooperLayer>> getLayers() const;
    void deleteLayer (const std::shared_ptr<VyrLooperLayer>&);
    void deleteAllLayers();

    double getInputLevel() const noexcept { return inputLevel; }
    double getInputPan() const noexcept { return inputPan; }
    void setInputLevel (double dB);
    void setInputPan (double pan);
    void updateInputGains (bool smooth);
    void applySoloMute();

    /** Stops the looper and shows the text after "Looper error:". Any thread but the audio thread. */
    void reportError (const juce::String&);

    /** Shows the text after "Looper error:" and leaves the looper as it is. */
    static void showError (const juce::String&);

    std::atomic<bool> startOnSignal { false }, rhythmSync { false };
    std::atomic<float> signalThreshold { 0.001f };

    double getLoopLengthSeconds() const noexcept { return loopSeconds; }
    juce::int64 getLoopLength() const noexcept { return loopLength; }
    juce::int64 getPlayPosition() const noexcept { return playPosition; }
    double getSampleRate() const noexcept { return sampleRate; }
    int getBlockSize() const noexcept { return blockSize; }
    const std::shared_ptr<cmn::LevelWatcher>& getInputMeter() const noexcept { return inputMeter; }

    /** Writes every take whose file is still due, and waits for the writes. */
    void finishPendingWrites();

    /** Delays before a take's file is written, and between looks at what the audio thread reported. */
    static constexpr int writeDelayMilliseconds = 500;
    static constexpr int timerMilliseconds = 10;
    static constexpr double secondsAhead = 3.0;
    static constexpr int detectionPiece = 64;

    /** Frames over which layers that stop sounding, at a stop or a removal while playing, fall to silence. */
    static constexpr int fadeOutFrames = 256;
    static constexpr const char* settingsName = "looper";

    //==============================================================================
    void tap (juce::AudioBuffer<float>& piece, Stage, int offset) override;
    void audioDeviceIOCallbackWithContext (const float* const* inputs, int numInputs, float* const* outputs,
                                           int numOutputs, int numSamples,
                                           const juce::AudioIODeviceCallbackContext&) override;
    void audioDeviceAboutToStart (juce::AudioIODevice*) override;
    void audioDeviceStopped() override;

private:
    struct PendingWrite
    {
        std::weak_ptr<VyrLooperLayer> layer;
        std::unique_ptr<LoopWriteJob> job;
        juce::uint32 due = 0;
        bool queued = false;
    };

    int setState (int);
    void applyState (int);
    void startPlayback();
    void stopPlayback();
    void runTake (int fromState);
    void startRecordingLayer();
    void finishRecordingLayer (bool keep);
    void commitRecordedLayer (std::shared_ptr<VyrLooperLayer>);
    void resetPosition();
    void prepareNextTakeFile();
    void layersRemoved (bool noneLeft);
    void dropUnreadable (const std::vector<std::shared_ptr<VyrLooperLayer>>&);
    juce::File createTakeFile();

    void scheduleWrite (const std::shared_ptr<VyrLooperLayer>&);
    void cancelWrite (const VyrLooperLayer&);
    void queueDueWrites (bool all);

    bool detectSignal (const float* const* inputs, int numInputs, int numSamples) noexcept;
    void takeCapture (const float* const* inputs, int numInputs, int numSamples) noexcept;
    void restLayerMeters (int numSamples) noexcept;
    void appendCapture (juce::int64 loopPosition) noexcept;
    juce::int64 getCaptureStart (bool inThisCycle) const noexcept;
    void renderLayers (float* const* outputs, int numOutputs, int numSamples) noexcept;
    juce::int64 renderRound (std::span<const std::shared_ptr<VyrLooperLayer>>, juce::int64 position, juce::int64 length,
                             float* const* outputs, int channels, int numSamples, bool feedMeters) noexcept;
    void fadeOut (std::span<const std::shared_ptr<VyrLooperLayer>>) noexcept;
    void playFadeOut (float* const* outputs, int numOutputs, int numSamples) noexcept;

    void timerCallback() override;
    void keepTimerRunning();
    void loadSettings();
    void saveSettings();

    VyrTransport& transport;
    std::unique_ptr<cmn::SettingsFile> settings;

    juce::CriticalSection callbackLock;
    std::atomic<int> state { Stopped };
    std::vector<std::shared_ptr<VyrLooperLayer>> layers;
    std::shared_ptr<VyrLooperLayer> recordingLayer;
    bool takeRunning = false;

    // Written under the lock by the device's thread, read without it by the others.
    std::atomic<double> sampleRate { 0.0 };
    std::atomic<int> blockSize { 0 };
    juce::AudioBuffer<float> silenceBuffer, captureBuffer, detectBuffer;
    int capturedSamples = 0, captureBase = 0; // captureBuffer's first sample is this far into the device block
    juce::uint64 tapCycles = 0, looperCycles = 0;
    juce::int64 previousCycleStart = 0;
    std::unique_ptr<VyrNoiseReduction> noiseReduction;
    const juce::MidiBuffer noMidi;
    std::shared_ptr<cmn::LevelWatcher> inputMeter;

    // What layers that stopped sounding would have played next, faded out, for the following blocks; under the lock.
    juce::AudioBuffer<float> fadeOutTail { VyrLooperLayer::numChannels, fadeOutFrames },
        fadeOutSource { VyrLooperLayer::numChannels, fadeOutFrames };
    int fadeOutStart = 0, fadeOutEnd = 0;

    double inputLevel = 0.0, inputPan = 0.0;
    std::atomic<float> targetLeftInput { 1.0f }, targetRightInput { 1.0f };
    std::atomic<bool> jumpInputGains { true };
    juce::LinearSmoothedValue<float> leftInputGain { 1.0f }, rightInputGain { 1.0f };
    std::atomic<bool> outputOff { false };

    std::atomic<bool> armed { false }, triggered { false }, playingFlag { false };
    std::atomic<juce::int64> playPosition { 0 }, loopLength { 0 };
    std::atomic<double> loopSeconds { 0.0 };
    juce::int64 recordedSamples = 0;
    std::atomic<int> positionSecond { 0 };
    int lastNotifiedSecond = -1;
    int layerCounter = 0;

    // An error reported on the message thread while the state changes ends the change in Stopped.
    bool changingState = false, errorWhileChanging = false;
    bool closing = false, folderFailureShown = false;

    juce::File currentTakeFile, nextTakeFile, looperFolder;
    std::vector<PendingWrite> writes;
    juce::ThreadPool writer { 1 };

    cmn::WeakPoster poster;

    JUCE_DECLARE_NON_COPYABLE (VyrLooper)
};

} // namespace vyr
