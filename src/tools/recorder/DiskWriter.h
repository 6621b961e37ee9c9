#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

namespace cmn
{

/** Carries audio from the audio thread to a file: the audio thread copies blocks into a fifo that was sized when the
    writer was made, and a time-slice thread encodes them.

    Unlike JUCE's threaded writer it tells what went wrong: blocks that found no room, and any write that the disk
    refused, the file's closing included. write is for one producer thread; everything else is for the thread that
    opened the writer.
*/
class DiskWriter : private juce::TimeSliceClient
{
public:
    enum class Outcome
    {
        complete,
        blocksDropped, ///< The disk did not keep up, and some blocks are missing.
        writeFailed    ///< The disk refused a write; the file holds what it took.
    };

    enum class OpenError
    {
        none,
        cannotCreateFile,
        noEncoder
    };

    struct Format
    {
        juce::AudioFormat* format = nullptr;
        double sampleRate = 0.0;
        int numChannels = 2, bitsPerSample = 16, qualityIndex = 0;
    };

    static constexpr int maxChannels = 8;

    /** Replaces the file. Null, with the reason, when it cannot be created or the format refuses the settings. */
    static std::unique_ptr<DiskWriter> open (const juce::File&, const Format&, juce::TimeSliceThread&, int fifoFrames,
                                             OpenError& error);
    ~DiskWriter() override;

    /** Audio thread. Never waits and never allocates; false when the block found no room and was dropped. */
    bool write (const float* const* channels, int numSamples) noexcept;

    /** Writes what is left, closes the file and tells how it went. Later calls and writes do nothing. */
    Outcome finish();

    int getNumChannels() const noexcept { return fifoBuffer.getNumChannels(); }
    juce::int64 getFramesWritten() const noexcept { return framesWritten; }

private:
    class WatchedStream;

    DiskWriter (std::unique_ptr<juce::AudioFormatWriter>, std::shared_ptr<std::atomic<bool>> streamFailed,
                juce::TimeSliceThread&, int fifoFrames);

    int useTimeSlice() override;
    bool drain();

    std::unique_ptr<juce::AudioFormatWriter> writer;
    const std::shared_ptr<std::atomic<bool>> streamFailed;
    juce::TimeSliceThread& thread;

    juce::AudioBuffer<float> fifoBuffer;
    juce::AbstractFifo fifo;
    juce::CriticalSection writerLock; // between the thread's slices and finish

    std::atomic<bool> dropped { false }, failed { false }, finished { false };
    std::atomic<juce::int64> framesWritten { 0 };
    Outcome outcome = Outcome::complete;

    JUCE_DECLARE_NON_COPYABLE (DiskWriter)
};

} // namespace cmn
