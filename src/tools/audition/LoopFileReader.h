#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

namespace vyr
{

/** Streams an audio file round and round, on a read-ahead thread of its own, converted to the rate it is prepared
    for. It never seeks on its own: a pass follows the one before it without a gap, and a mono file plays on both
    channels.

    Open, prepare and rewind while nobody reads; read on the audio thread.
*/
class LoopFileReader
{
public:
    static constexpr int readAheadFrames = 131072;
    static constexpr int numChannels = 2;

    /** Null when no registered format reads the file, or it holds no frames. */
    static std::unique_ptr<LoopFileReader> open (const juce::File&, juce::AudioFormatManager&);
    ~LoopFileReader();

    void prepare (int blockSize, double outputRate);

    /** Goes back to the first frame and waits, at most so long, until the read-ahead has it. */
    bool rewind (int timeoutMilliseconds);

    /** At most the prepared block size, unless the block is split here. Audio thread. */
    void read (float* const* channels, int numFrames) noexcept;

    /** One pass at the prepared rate. */
    juce::int64 getTotalLength() const noexcept;
    double getFileRate() const noexcept { return fileRate; }
    double getOutputRate() const noexcept { return outputRate; }
    int getBlockSize() const noexcept { return blockSize; }
    const juce::File& getFile() const noexcept { return file; }

private:
    LoopFileReader (const juce::File&, std::unique_ptr<juce::AudioFormatReader>);

    const juce::File file;
    const double fileRate;
    const juce::int64 fileLength;
    double outputRate = 44100.0;
    int blockSize = 128;

    juce::TimeSliceThread thread { "loop reader" };
    std::unique_ptr<juce::AudioFormatReaderSource> fileSource;
    std::unique_ptr<juce::BufferingAudioSource> buffered;
    std::unique_ptr<juce::ResamplingAudioSource> resampler;
    juce::AudioBuffer<float> workBuffer;

    JUCE_DECLARE_NON_COPYABLE (LoopFileReader)
};

} // namespace vyr
