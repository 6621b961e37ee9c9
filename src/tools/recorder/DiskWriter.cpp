#include "tools/recorder/DiskWriter.h"

namespace cmn
{

namespace
{
constexpr int idleMilliseconds = 10;
constexpr size_t fileBufferBytes = 32768;
} // namespace

/** Passes everything to the file and remembers a refusal, which the format writers do not all report. */
class DiskWriter::WatchedStream : public juce::OutputStream
{
public:
    WatchedStream (std::unique_ptr<juce::FileOutputStream> file, std::shared_ptr<std::atomic<bool>> failedFlag)
        : file (std::move (file)),
          failed (std::move (failedFlag))
    {
    }

    ~WatchedStream() override { flush(); }

    void flush() override
    {
        file->flush();
        check (true);
    }

    bool setPosition (juce::int64 position) override { return check (file->setPosition (position)); }
    juce::int64 getPosition() override { return file->getPosition(); }
    bool write (const void* data, size_t numBytes) override { return check (file->write (data, numBytes)); }

private:
    bool check (bool ok)
    {
        if (! ok || file->getStatus().failed())
            *failed = true;

        return ok;
    }

    const std::unique_ptr<juce::FileOutputStream> file;
    const std::shared_ptr<std::atomic<bool>> failed;
};

std::unique_ptr<DiskWriter> DiskWriter::open (const juce::File& target, const Format& settings,
                                              juce::TimeSliceThread& thread, int fifoFrames, OpenError& error)
{
    error = OpenError::none;
    jassert (settings.numChannels > 0 && settings.numChannels <= maxChannels);

    if (target.exists() && ! target.deleteFile())
    {
        error = OpenError::cannotCreateFile;
        return nullptr;
    }

    auto file = std::make_unique<juce::FileOutputStream> (target, fileBufferBytes);

    if (file->failedToOpen())
    {
        error = OpenError::cannotCreateFile;
        return nullptr;
    }

    auto failed = std::make_shared<std::atomic<bool>> (false);
    auto stream = std::make_unique<WatchedStream> (std::move (file), failed);

    std::unique_ptr<juce::AudioFormatWriter> writer;

    if (settings.format != nullptr)
        writer.reset (settings.format->createWriterFor (stream.get(), settings.sampleRate,
                                                        (unsigned int) settings.numChannels, settings.bitsPerSample, {},
                                                        settings.qualityIndex));

    if (writer == nullptr)
    {
        stream.reset();
        target.deleteFile();
        error = OpenError::noEncoder;
        return nullptr;
    }

    stream.release(); // the writer owns it now
    return std::unique_ptr<DiskWriter> (new DiskWriter (std::move (writer), std::move (failed), thread, fifoFrames));
}

DiskWriter::DiskWriter (std::unique_ptr<juce::AudioFormatWriter> formatWriter,
                        std::shared_ptr<std::atomic<bool>> failedFlag, juce::TimeSliceThread& writerThread,
                        int fifoFrames)
    : writer (std::move (formatWriter)),
      streamFailed (std::move (failedFlag)),
      thread (writerThread),
      fifoBuffer ((int) writer->getNumChannels(), fifoFrames),
      fifo (fifoFrames)
{
    thread.addTimeSliceClient (this);
}

DiskWriter::~DiskWriter()
{
    finish();
}

bool DiskWriter::write (const float* const* channels, int numSamples) noexcept
{
    if (finished || numSamples <= 0)
        return numSamples <= 0;

    if (fifo.getFreeSpace() < numSamples)
    {
        dropped = true;
        return false;
    }

    const auto scope = fifo.write (numSamples);

    for (int channel = 0; channel < fifoBuffer.getNumChannels(); ++channel)
    {
        const auto* const source = channels[channel];
        fifoBuffer.copyFrom (channel, scope.startIndex1, source, scope.blockSize1);
        fifoBuffer.copyFrom (channel, scope.startIndex2, source + scope.blockSize1, scope.blockSize2);
    }

    return true;
}

int DiskWriter::useTimeSlice()
{
    const juce::ScopedLock lock (writerLock);
    return drain() ? 0 : idleMilliseconds;
}

bool DiskWriter::drain()
{
    const auto ready = writer != nullptr ? fifo.getNumReady() : 0;

    if (ready == 0)
        return false;

    const auto scope = fifo.read (ready);
    const auto put = [this] (int start, int count)
    {
        if (count <= 0)
            return;

        std::array<const float*, maxChannels> channels {};

        for (int channel = 0; channel < fifoBuffer.getNumChannels(); ++channel)
            channels[(size_t) channel] = fifoBuffer.getReadPointer (channel, start);

        if (! writer->writeFromFloatArrays (channels.data(), fifoBuffer.getNumChannels(), count))
            failed = true;

        framesWritten += count;
    };

    put (scope.startIndex1, scope.blockSize1);
    put (scope.startIndex2, scope.blockSize2);
    return true;
}

DiskWriter::Outcome DiskWriter::finish()
{
    if (finished.exchange (true))
        return outcome;

    thread.removeTimeSliceClient (this);

    {
        const juce::ScopedLock lock (writerLock);

        while (drain())
        {
        }

        writer.reset(); // writes the header or the last pages, and closes the file
    }

    if (failed || *streamFailed)
        outcome = Outcome::writeFailed;
    else if (dropped)
        outcome = Outcome::blocksDropped;

    return outcome;
}

} // namespace cmn
