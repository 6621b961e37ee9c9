#pragma once

#include "base/LevelWatcher.h"
#include "tools/audition/LoopFileReader.h"
#include "tools/audition/LoopFrames.h"

namespace vyr
{

class VyrLooper;

/** One layer of the looper: the audio of one take, exactly one loop long, with its name, colour, level, pan, mute and
    solo.

    A take is recorded into frames that grow ahead of the audio thread, and is folded into one loop when it ends. The
    layer plays that memory copy until its file has been written; from the next loop start on it streams the file,
    which then follows itself round without a seek. A file that does not match the device (another rate, another
    length) is converted into memory when the layer is prepared.

    Take, prepare and settings on the message thread; appendRecorded and render on the audio thread; renderOffline on
    any one other thread, while the audio thread does not render the layer.
*/
class VyrLooperLayer : public std::enable_shared_from_this<VyrLooperLayer>
{
public:
    /** An empty file makes a layer that only lives in memory. */
    VyrLooperLayer (VyrLooper& owner, const juce::File& file);
    virtual ~VyrLooperLayer();

    VyrLooper& getOwner() const noexcept { return owner; }

    static constexpr int numChannels = 2;
    static constexpr double rampSeconds = 0.05;

    //==============================================================================
    /** Converts the audio for the device when it has to, and makes a loop of the given length; a layer that cannot
        provide one has no audio afterwards (hasAudio is false). */
    void prepare (int blockSize, double sampleRate, juce::int64 loopLength);
    void release();

    /** True once the layer has a file or a memory copy to play. */
    bool hasAudio() const;

    /** True while the layer plays from its file rather than from memory. */
    bool isStreaming() const;

    /** Takes the file back to its start, for playback that starts at the loop start. Not while the audio thread
        renders the layer. */
    void rewind();

    //==============================================================================
    // A take. begin and finish on the message thread; append on the audio thread.

    /** The frames grow in steps of a second; the looper keeps some seconds of room ahead of the audio thread. */
    void beginTake (const juce::File& target, juce::int64 loopLength);
    void reserveAhead (double seconds);

    /** At the loop position where these frames were played; the first call fixes the take's start. */
    void appendRecorded (const float* left, const float* right, int numFrames, juce::int64 loopPosition) noexcept;
    juce::int64 getRecordedLength() const noexcept { return take.getLength(); }
    juce::int64 getDroppedFrames() const noexcept { return take.getDroppedFrames(); }

    /** Folds the take into one loop of this length, fading its ends in and out over 50 ms. Not while appending. */
    void finishTake (juce::int64 loopLength);

    /** The loop to write when the take's file is due; null when the layer has no target or nothing to write. */
    std::shared_ptr<const LoopFrames> getAudioToWrite() const;
    const juce::File& getTargetFile() const noexcept { return targetFile; }

    /** From the pool thread that wrote the file: the layer streams it from the next loop start on. */
    void fileWritten (std::unique_ptr<LoopFileReader>);

    //==============================================================================
    /** Adds the layer, after its gains, into the first two outputs at this loop position. A position of 0 is a loop
        start. Audio thread, or a thread that holds the looper's callback lock in its place. */
    void render (juce::int64 position, float* const* outputs, int numOutputs, int numSamples, bool feedMeter) noexcept;

    /** Adds the layer into two channels with its gains as they are set, reading the file with blocking reads. */
    void renderOffline (juce::int64 position, float* const* outputs, int numSamples);
    void endOfflineRender();

    /** Frees what the audio thread stopped using. Message thread. */
    void collectGarbage();

    //==============================================================================
    // Settings. Message thread; the audio thread reads the gains.

    juce::String getName() const { return name; }
    void setName (const juce::String& newName) { name = newName; }
    juce::uint32 getColour() const noexcept { return colour; }
    void setColour (juce::uint32 argb) noexcept { colour = argb; }

    double getLevel() const noexcept { return level; }
    double getPan() const noexcept { return pan; }
    void setLevel (double dB);
    void setPan (double newPan);
    bool isMuted() const noexcept { return mute; }
    bool isSoloed() const noexcept { return solo; }
    void setMute (bool);
    void setSolo (bool);
    bool isAudible() const noexcept { return audible; }
    void setAudible (bool isAudible) noexcept { audible = isAudible; }

    /** Moves the gains to level, pan and the audible flag, over 50 ms when smooth. */
    void updateGains (bool smooth);

    /** The file the layer plays from; empty until its take is written. */
    juce::File getFile() const;

    /** The duration of the layer's file, 0 without one. */
    double getLengthSeconds() const;

    const std::shared_ptr<cmn::LevelWatcher>& getMeter() const noexcept { return layerMeter; }

private:
    struct Gains
    {
        float left, right;
    };

    struct Source
    {
        std::unique_ptr<LoopFileReader> reader;
        std::shared_ptr<LoopFrames> memory;
    };

    /** What the layer plays at this device: its file streamed, or converted into memory; without a file, the old
        memory copy converted. */
    Source makeSource (const juce::File&, const std::shared_ptr<LoopFrames>& oldMemory, double oldRate, int blockSize,
                       double sampleRate, juce::int64 loopLength) const;

    Gains computeGains() const noexcept;
    void applyGains (int numSamples) noexcept;
    void readPlayback (juce::int64 position, int numSamples) noexcept;
    std::shared_ptr<LoopFrames> foldTake (juce::int64 loopLength) const;
    void fadeTakeEnds (juce::AudioBuffer<float>& recent, int span, juce::int64 first, juce::int64 fade) const;
    void fadeInPassBefore (juce::AudioBuffer<float>& loop, juce::int64 start, juce::int64 first,
                           juce::int64 fade) const;
    std::shared_ptr<LoopFrames> convertFile (const juce::File&, double rate, juce::int64 loopLength) const;

    VyrLooper& owner;
    juce::String name;
    std::atomic<juce::uint32> colour { 0 };
    std::shared_ptr<cmn::LevelWatcher> layerMeter;

    std::atomic<bool> mute { false }, solo { false }, audible { true };
    std::atomic<double> level { 0.0 }, pan { 0.0 };

    /** Written by the message thread, taken up by the audio thread at its next render. */
    std::atomic<float> targetLeft { 1.0f }, targetRight { 1.0f };
    std::atomic<bool> jumpGains { true };
    juce::LinearSmoothedValue<float> leftGain { 1.0f }, rightGain { 1.0f };

    // Written under the layer lock, which the pool thread holds while it compares a written file with them.
    std::atomic<double> sampleRate { 0.0 };
    std::atomic<int> blockSize { 0 };
    std::atomic<juce::int64> loopLength { 0 };

    // The take.
    LoopFrames take;
    juce::File targetFile;
    juce::int64 takeLoopLength = 0;
    std::atomic<juce::int64> takeStart { -1 };

    mutable juce::CriticalSection layerLock; // the reader, the memory copy and the file, against the audio thread
    juce::File file;
    std::unique_ptr<LoopFileReader> reader, pendingReader, retiredReader;
    std::shared_ptr<LoopFrames> memory, retiredMemory;
    double memoryRate = 0.0;
    std::unique_ptr<juce::AudioFormatReader> offlineReader;
    juce::AudioBuffer<float> renderBuffer;

    JUCE_DECLARE_NON_COPYABLE (VyrLooperLayer)
};

} // namespace vyr
