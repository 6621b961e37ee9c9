#pragma once

#include "base/AppTimeSliceThread.h"
#include "base/LevelWatcher.h"
#include "base/WeakPoster.h"
#include "tools/recorder/BaseRecorderHistory.h"
#include "tools/recorder/BaseRecorderSettings.h"
#include "tools/recorder/DiskWriter.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace cmn
{

/** Records what the audio paths add into it during each device block to a stereo file, and files the result in the
    history when it stops. What the start, stop and finish actions do is the derived class's.

    As a device callback it must be called before the callbacks whose blocks it records: each block that they add is
    written at the start of the next. The audio thread only copies into a fifo; the writer thread encodes.
    Message thread, except for the device callback and addFrom, which are the audio thread's.
*/
class BaseRecorder : public juce::AudioIODeviceCallback, private juce::Timer
{
public:
    struct Listener
    {
        virtual ~Listener() = default;

        virtual void recordingStarted (BaseRecorder*) {}
        virtual void recordingStopped (BaseRecorder*) {}
        /** Once for each whole second recorded, from 0. */
        virtual void recordingTimeChanged (BaseRecorder*) {}
        virtual void recordingHistoryChanged (BaseRecorder*) {}
    };

    static constexpr int numChannels = 2;
    static constexpr int fifoFrames = 32768;

    BaseRecorder (std::shared_ptr<BaseRecorderSettings>, std::shared_ptr<BaseRecorderHistory>);
    ~BaseRecorder() override;

    /** True when the writer is active. Stops and finishes a recording in progress first. */
    bool startRecording();

    /** Finishes the recording in progress; idle, it only resets the counts. */
    void stopRecording();

    /** Audio thread: adds a tapped piece at its offset in the current block, if the stage is being recorded. */
    void addFrom (const juce::AudioBuffer<float>&, juce::uint32 stage, int offset = 0) noexcept;

    bool isRecording() const noexcept { return activeWriter != nullptr; }

    /** While a question about the file is open, a recording is waiting to be kept. */
    bool hasPendingRecording() const noexcept { return pendingTemporary != juce::File(); }

    BaseRecorderSettings& getSettings() const noexcept { return *settings; }
    const std::shared_ptr<BaseRecorderSettings>& getSettingsPointer() const noexcept { return settings; }
    const std::shared_ptr<BaseRecorderHistory>& getHistory() const noexcept { return history; }
    const std::shared_ptr<LevelWatcher>& getLevelWatcher() const noexcept { return levelWatcher; }
    const juce::File& getCurrentFile() const noexcept { return currentFile; }
    juce::int64 getSamplesWritten() const noexcept { return samplesWritten; }
    double getSampleRate() const noexcept { return sampleRate; }
    int getLastWholeSecond() const noexcept { return lastWholeSecond; }

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }
    void callListeners (void (Listener::*) (BaseRecorder*));

    //==============================================================================
    void audioDeviceIOCallbackWithContext (const float* const* inputs, int numInputs, float* const* outputs,
                                           int numOutputs, int numSamples,
                                           const juce::AudioIODeviceCallbackContext&) override;
    void audioDeviceAboutToStart (juce::AudioIODevice*) override;
    void audioDeviceStopped() override;

protected:
    /** Call from the derived destructor, while its actions still work: stops, keeps a recording that waits for its
        name under the automatic one, and stores the settings and the history. */
    void close();

    virtual void startRhythmPlayback() {}
    virtual void startBackingTrackPlayback() = 0;
    virtual void stopPlayback() = 0;
    virtual void showHistory() = 0;
    virtual void showFileLocation (const juce::File&) = 0;
    virtual void openRecordedFile (const juce::File&) = 0;
    virtual void copyPathToClipboard (const juce::File& file)
    {
        juce::SystemClipboard::copyTextToClipboard (file.getFullPathName());
    }

    /** Which channel of a tapped buffer feeds a recording channel; the stage is already masked with the sources. */
    virtual int getSourceChannel (int channel, juce::uint32 /*stage*/) const noexcept { return channel; }

    /** Asks where to keep a recording made in the asking mode, and answers with the file or nothing. The answer may
        come later; it is dropped if this object has gone. The default is JUCE's own save dialog. */
    virtual void chooseTargetFile (const juce::File& proposal, const juce::String& extension,
                                   std::function<void (const juce::File&)> answer);

    /** The device came back at another rate, which would play the recording at the wrong speed. */
    virtual void deviceRateChanged() { stopRecording(); }

private:
    void timerCallback() override;
    void finish (const juce::File&, DiskWriter::Outcome, juce::uint32 actions);
    void reportOutcome (const juce::File&, DiskWriter::Outcome);
    void askForTarget (const juce::File& proposal, juce::uint32 actions);
    void targetChosen (juce::File chosen, juce::uint32 actions);
    void keep (const juce::File&, juce::uint32 actions);
    void runFinishActions (const juce::File&, juce::uint32 actions);

    const std::shared_ptr<BaseRecorderSettings> settings;
    const std::shared_ptr<BaseRecorderHistory> history;

    juce::File currentFile, pendingTemporary;
    bool currentIsTemporary = false;
    std::atomic<juce::uint32> activeSources { 0 };
    std::atomic<double> sampleRate { 0.0 };
    int deviceBlockSize = 0;
    double recordingRate = 0.0;
    std::atomic<juce::int64> samplesWritten { 0 };
    int lastWholeSecond = -1;
    std::atomic<bool> blocksLost { false };

    AppTimeSliceThread writerThread { "Audio Recorder Thread" };
    std::unique_ptr<DiskWriter> writer;
    juce::CriticalSection writerLock; // guards activeWriter against the device callback
    std::atomic<DiskWriter*> activeWriter { nullptr };

    juce::AudioBuffer<float> blockBuffer;
    std::atomic<int> blockSamples { 0 };
    int blockCapacity = 8192;
    bool closed = false;

    std::shared_ptr<LevelWatcher> levelWatcher;
    juce::ListenerList<Listener> listeners;
    std::unique_ptr<juce::FileChooser> chooser;
    WeakPoster poster;
    const std::shared_ptr<int> lifetime = std::make_shared<int>();

    JUCE_DECLARE_NON_COPYABLE (BaseRecorder)
};

} // namespace cmn
