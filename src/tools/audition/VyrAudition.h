#pragma once

#include "base/LevelWatcher.h"
#include "engine/Audition.h"
#include "engine/BlockFence.h"
#include "tools/audition/LoopWriteJob.h"

namespace vyr
{

/** The audition store: it records one dry loop of the input and then plays it round and round in place of the input,
    at the audio device's rate.

    A recording is held in memory, faded in and out, and written to a new file half a second after it stops; from the
    next pass on the loop streams from that file. The file of the last loop is stored and streams again at the next
    start, converted to whatever rate the device runs at then. Loop files are never deleted.

    Commands come from the message thread: they change the state first, wait until the audio thread has left its
    block, and only then touch the loop. The audio thread neither allocates nor touches a file.
*/
class VyrAudition : public Audition, public juce::ChangeBroadcaster, private juce::Timer
{
public:
    static constexpr double fadeSeconds = 0.05;
    static constexpr int writeDelayMilliseconds = 500;

    /** The one that the program keeps its store's settings in. */
    static juce::File getDefaultSettingsFile();

    /** Loads the loop whose file the settings name, if it can still be read. */
    explicit VyrAudition (const juce::File& settingsFile = getDefaultSettingsFile());

    /** Writes a pending recording before it stores the loop's file. */
    ~VyrAudition() override;

    //==============================================================================
    // Message thread. Each command that changes something sends a change message.

    void startRecording();
    void startPlayback();
    void stop();

    /** The time recorded so far while recording, else the place in the loop. */
    double getPositionSeconds() const noexcept;
    double getLengthSeconds() const noexcept;

    bool isPlaying() const noexcept { return state == State::playing; }
    bool isRecording() const noexcept { return state == State::recording; }
    bool hasLoop() const noexcept { return loop != nullptr; }
    bool isStreaming() const noexcept;

    /** The file the loop streams from; none until the recording has been written. */
    juce::File getLoopFile() const;
    const juce::File& getFolder() const noexcept { return folder; }

    const std::shared_ptr<cmn::LevelWatcher>& getLevelWatcher() const noexcept { return levelWatcher; }

    /** Replaces the loop by one that streams from the file. False, and no loop, when it cannot be read. */
    bool load (const juce::File&);

    /** Starts a write that is still waiting for its moment, and waits for a running one to end. */
    void finishPendingWrites();

    /** Finishes the writes and stores the loop's file in the settings. A failure is left to the caller. */
    juce::Result saveSettings();

    //==============================================================================
    void prepareToPlay (int blockSize, double sampleRate) override;
    void releaseResources() override;
    State getState() const noexcept override { return state; }
    void renderPlayback (juce::AudioBuffer<float>& piece, int offset) override;
    void recordBlock (const float* left, const float* right, int numSamples, int offset) override;
    void pushLevel (std::span<const float> samples) override;

private:
    struct Loop;

    /** The state first, then the wait for the block that may still use the loop. Returns the state before. */
    State enterStopped();
    void finishRecording();
    void replaceLoop (std::unique_ptr<Loop>);
    void dropWrite (Loop&);
    juce::File makeRecordingFile();
    void timerCallback() override;

    const juce::File settingsFile;
    double sampleRate = 44100.0;
    int blockSize = 0;

    BlockFence fence;
    std::atomic<State> state { State::stopped };
    std::unique_ptr<Loop> loop;

    std::atomic<juce::int64> recordedFrames { 0 }, loopLength { 0 }, playPosition { 0 };

    juce::File folder;
    juce::ThreadPool writer { 1 };
    std::shared_ptr<cmn::LevelWatcher> levelWatcher = std::make_shared<cmn::LevelWatcher> (TRANS ("Level"), 1);

    JUCE_DECLARE_WEAK_REFERENCEABLE (VyrAudition)
    JUCE_DECLARE_NON_COPYABLE (VyrAudition)
};

} // namespace vyr
