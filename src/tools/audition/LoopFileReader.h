#pragma once

#include "base/RingBuffer.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <mutex>

namespace vyr
{

/** Streams an audio file round and round, converted to the rate it is prepared for, through a read-ahead that a
    thread of its own fills from the file. It never seeks on its own: a pass follows the one before it without a gap,
    and a mono file plays on both channels.

    The audio thread only takes what the read-ahead holds: it never waits for the file. When the read-ahead runs dry
    the missing frames play as silence, are counted, and are skipped when they arrive, so the stream stays in step.

    Open, prepare and rewind while nobody reads; read on the audio thread.
*/
class LoopFileReader : private juce::Thread
{
public:
    static constexpr int readAheadFrames = 131072;
    static constexpr int numChannels = 2;

    /** Null when no registered format reads the file, or it holds no frames. */
    static std::unique_ptr<LoopFileReader> open (const juce::File&, juce::AudioFormatManager&);
    ~LoopFileReader() override;

    /** A new rate starts again from the first frame. */
    void prepare (int blockSize, double outputRate);

    /** Goes back to the first frame and waits, at most so long, until the read-ahead has some of it. It never waits
        for a read of the file that is under way. */
    bool rewind (int timeoutMilliseconds);

    /** Any number of frames. Never blocks. Audio thread. */
    void read (float* const* channels, int numFrames) noexcept;

    /** One pass at the prepared rate. */
    juce::int64 getTotalLength() const noexcept;
    double getFileRate() const noexcept { return fileRate; }
    double getOutputRate() const noexcept { return outputRate; }
    int getBlockSize() const noexcept { return blockSize; }
    const juce::File& getFile() const noexcept { return file; }

    /** Frames that played as silence because the read-ahead had not got them yet. */
    juce::int64 getUnderrunFrames() const noexcept { return underruns.load(); }

private:
    LoopFileReader (const juce::File&, std::unique_ptr<juce::AudioFormatReader>);

    class Cycle;

    void run() override;
    bool fillOnce();
    void restartLocked();
    void restartSourceLocked();

    static constexpr int fillFrames = 4096;
    static constexpr int readPieceFrames = 512;

    const juce::File file;
    const double fileRate;
    const juce::int64 fileLength;
    std::atomic<double> outputRate { 44100.0 };
    std::atomic<int> blockSize { 128 };

    /** The file source and its conversion, between the filling thread and the owner's prepare. The audio thread never
        takes it, nor does a rewind, as the thread holds it through its reads of the file. */
    std::mutex sourceMutex;
    std::unique_ptr<Cycle> fileSource;
    std::unique_ptr<juce::ResamplingAudioSource> resampler;
    bool converting = false;
    juce::AudioBuffer<float> fillBuffer;
    std::vector<float> fillFramesInterleaved;

    /** Between the thread's writes into the read-ahead and a rewind, which empties it and asks the thread to start
        again from the first frame. Never held through a read of the file. */
    std::mutex publishMutex;
    bool restartWanted = false;

    cmn::RingBuffer readAhead { readAheadFrames * numChannels }; // interleaved frames
    std::vector<float> readPiece;                                // audio thread
    juce::int64 owed = 0;                                        // audio thread: silent frames still to skip
    std::atomic<juce::int64> underruns { 0 };

    JUCE_DECLARE_NON_COPYABLE (LoopFileReader)
};

} // namespace vyr
