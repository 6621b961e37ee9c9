#pragma once

#include "base/AppTimeSliceThread.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <utility>

namespace cmn
{

/** Reads a positionable source ahead into a circular buffer on a worker thread, so that the audio thread rarely
    touches the decoder.

    One lock serialises every read of the source: the worker and the audio thread only try it, and read what a block
    lacks themselves when they get it; what is still missing plays as silence. The message thread (prepare, fillNow,
    reads under WaitingReads) may wait for it.
    Unprepared, every block is silent.
*/
class AudioDataBuffering : public juce::PositionableAudioSource, private AppTimeSliceClient
{
public:
    /** The source and the thread are not owned and must outlive the stage. */
    AudioDataBuffering (juce::PositionableAudioSource* source, AppTimeSliceThread& thread, int readAheadSize,
                        int channels);
    ~AudioDataBuffering() override;

    /** Message thread. Returns once a quarter of a second (or half the buffer) is buffered. */
    void prepareToPlay (int samplesPerBlock, double sampleRate) override;
    void releaseResources() override;

    /** Audio thread, or the worker when a stretcher pulls. */
    void getNextAudioBlock (const juce::AudioSourceChannelInfo&) override;

    void setNextReadPosition (juce::int64) override;
    juce::int64 getNextReadPosition() const override;
    juce::int64 getTotalLength() const override { return source->getTotalLength(); }
    /** Any thread. */
    bool isLooping() const override { return looping; }
    /** Message thread; waits for a read of the source to finish. */
    void setLooping (bool shouldLoop) override;

    /** After a jump: forgets what is buffered and refills from the play position on the calling thread. */
    void fillNow();

    /** While one lives, reads on the thread that made it wait for the decoder and take everything they need, rather
        than leave out what the worker has not buffered yet: for the message thread priming a stage that pulls more
        than the read-ahead holds. Never on the audio thread, nor on the worker. */
    class WaitingReads
    {
    public:
        WaitingReads() noexcept : previous (std::exchange (readsWait, true)) {}
        ~WaitingReads() { readsWait = previous; }

    private:
        const bool previous;

        JUCE_DECLARE_NON_COPYABLE (WaitingReads)
    };

    int getReadAheadSize() const noexcept { return readAheadSize; }
    int getBufferSize() const noexcept { return bufferSize; }

    /** Frames buffered from the play position on. */
    juce::int64 getBufferedFrames() const;

private:
    enum class Waiting
    {
        no,
        yes
    };

    int useTimeSlice() override;
    bool readNextChunk (Waiting);
    void readPiece (juce::int64 start, int bufferIndex, int frames);
    void waitUntilFilled();
    /** Reads on the calling thread, waiting for the locks in the worker's order, until so many frames are buffered. */
    void readUntilBuffered (juce::int64 frames);
    juce::int64 enoughFrames() const noexcept;

    juce::PositionableAudioSource* const source;
    AppTimeSliceThread& thread;
    const int readAheadSize, channels;
    int bufferSize = 0;
    juce::AudioBuffer<float> buffer;
    std::vector<float*> channelData;   // the buffer's channels, set while both locks are held
    juce::CriticalSection lock;        // the valid range, the play position and the buffer copy
    juce::CriticalSection decoderLock; // the source
    juce::int64 validStart = 0, validEnd = 0, nextPlayPos = 0;
    double sampleRate = 0.0;
    bool wasLooping = false;
    std::atomic<bool> isPrepared { false }, looping { false };
    static thread_local bool readsWait;

    JUCE_DECLARE_NON_COPYABLE (AudioDataBuffering)
};

} // namespace cmn
