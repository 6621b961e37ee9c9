#include "tools/audition/LoopWriteJob.h"

#include "base/AppServices.h"

namespace vyr
{

namespace
{
constexpr int bitsPerSample = 16;
constexpr int streamBufferBytes = 16384;
constexpr int framesPerWrite = 8192;
constexpr int rewindTimeoutMilliseconds = 2000;

juce::AudioFormatManager& getFormats()
{
    return cmn::AppServices::get().getFormatManager();
}
} // namespace

LoopWriteJob::Texts LoopWriteJob::getAuditionTexts()
{
    return {
        TRANS ("Unable to create the audition file '_FNAME_'."),
        TRANS ("Unable to create audition '_ENC_' encoder: Sample rate - '_SR_', Channels - '_CNL_', Bits - '_BTS_'"),
        TRANS ("Unable to save the audition loop data"), TRANS ("Audition: disk space is getting dangerously low!")
    };
}

LoopWriteJob::LoopWriteJob (const LoopFrames& recorded, double rate, int block, const juce::File& target,
                            Written whenWritten)
    : juce::ThreadPoolJob ("Write audition loop data to a file"),
      frames (recorded),
      sampleRate (rate),
      blockSize (block),
      file (target),
      written (std::move (whenWritten)),
      texts (getAuditionTexts())
{
}

LoopWriteJob::LoopWriteJob (std::shared_ptr<const LoopFrames> recorded, double rate, int block,
                            const juce::File& target, Written whenWritten, Texts messages, ErrorSink sink)
    : juce::ThreadPoolJob ("Write loop data to file"),
      keptFrames (std::move (recorded)),
      frames (*keptFrames),
      sampleRate (rate),
      blockSize (block),
      file (target),
      written (std::move (whenWritten)),
      texts (std::move (messages)),
      errorSink (std::move (sink))
{
}

void LoopWriteJob::report (const juce::String& text) const
{
    if (errorSink != nullptr)
        errorSink (text);
    else
        cmn::AppServices::showErrorMessageAsync (text);
}

std::unique_ptr<juce::AudioFormatWriter> LoopWriteJob::createWriter() const
{
    auto* const format = getFormats().getDefaultFormat();
    auto stream = std::make_unique<juce::FileOutputStream> (file, streamBufferBytes);

    if (format == nullptr || stream->failedToOpen())
    {
        report (texts.createFile.replace ("_FNAME_", file.getFullPathName()));
        return nullptr;
    }

    stream->setPosition (0);
    stream->truncate();
    std::unique_ptr<juce::AudioFormatWriter> writer (
        format->createWriterFor (stream.get(), sampleRate, LoopFrames::numChannels, bitsPerSample, {}, 0));

    if (writer == nullptr)
    {
        report (texts.createEncoder.replace ("_ENC_", format->getFormatName())
                    .replace ("_SR_", juce::String (juce::roundToInt (sampleRate)))
                    .replace ("_CNL_", juce::String (LoopFrames::numChannels))
                    .replace ("_BTS_", juce::String (bitsPerSample)));
        return nullptr;
    }

    stream.release(); // the writer owns it now
    return writer;
}

bool LoopWriteJob::writeFrames (juce::AudioFormatWriter& writer) const
{
    juce::AudioBuffer<float> piece (LoopFrames::numChannels, framesPerWrite);

    for (juce::int64 start = 0; start < frames.getLength(); start += framesPerWrite)
    {
        const int count = (int) juce::jmin ((juce::int64) framesPerWrite, frames.getLength() - start);
        frames.read (start, piece.getArrayOfWritePointers(), count);

        if (! writer.writeFromAudioSampleBuffer (piece, 0, count))
            return false;
    }

    return writer.flush();
}

bool LoopWriteJob::writeFile()
{
    auto writer = createWriter();

    if (writer == nullptr)
        return false;

    const auto ok = writeFrames (*writer);
    writer.reset();

    if (! ok)
    {
        report (texts.saveData);
        return false;
    }

    const auto freeBytes = file.getBytesFreeOnVolume();
    if (freeBytes >= 1 && freeBytes < lowDiskSpace)
        report (texts.lowDiskSpace);

    return true;
}

juce::ThreadPoolJob::JobStatus LoopWriteJob::runJob()
{
    if (! writeFile())
        return jobHasFinished;

    if (auto reader = LoopFileReader::open (file, getFormats()))
    {
        reader->prepare (blockSize, sampleRate);
        reader->rewind (rewindTimeoutMilliseconds);

        if (written != nullptr)
            written (std::move (reader));
    }

    return jobHasFinished;
}

} // namespace vyr
