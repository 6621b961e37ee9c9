#include "tools/audition/LoopFileReader.h"

namespace vyr
{

std::unique_ptr<LoopFileReader> LoopFileReader::open (const juce::File& file, juce::AudioFormatManager& formats)
{
    if (! file.existsAsFile())
        return nullptr;

    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));

    if (reader == nullptr || reader->numChannels < 1 || ! (reader->sampleRate > 0.0) || reader->lengthInSamples < 1)
        return nullptr;

    return std::unique_ptr<LoopFileReader> (new LoopFileReader (file, std::move (reader)));
}

LoopFileReader::LoopFileReader (const juce::File& source, std::unique_ptr<juce::AudioFormatReader> reader)
    : file (source),
      fileRate (reader->sampleRate),
      fileLength (reader->lengthInSamples)
{
    fileSource = std::make_unique<juce::AudioFormatReaderSource> (reader.release(), true);
    fileSource->setLooping (true);
    buffered = std::make_unique<juce::BufferingAudioSource> (fileSource.get(), thread, false, readAheadFrames,
                                                             numChannels, true);
    resampler = std::make_unique<juce::ResamplingAudioSource> (buffered.get(), false, numChannels);
    thread.startThread();
    prepare (blockSize, outputRate);
}

LoopFileReader::~LoopFileReader()
{
    resampler.reset();
    buffered.reset();
    fileSource.reset();
    thread.stopThread (2000);
}

void LoopFileReader::prepare (int newBlockSize, double newOutputRate)
{
    blockSize = juce::jmax (1, newBlockSize);
    outputRate = newOutputRate > 0.0 ? newOutputRate : 44100.0;

    resampler->setResamplingRatio (fileRate / outputRate);
    resampler->prepareToPlay (blockSize, outputRate);
    workBuffer.setSize (numChannels, blockSize, false, true, true);
}

bool LoopFileReader::rewind (int timeoutMilliseconds)
{
    resampler->flushBuffers();
    buffered->setNextReadPosition (0);

    juce::AudioBuffer<float> probe (numChannels, blockSize);
    return buffered->waitForNextAudioBlockReady (
        { &probe, 0, juce::roundToInt (blockSize * fileRate / outputRate) + 4 }, (juce::uint32) timeoutMilliseconds);
}

void LoopFileReader::read (float* const* channels, int numFrames) noexcept
{
    for (int done = 0; done < numFrames;)
    {
        const int run = juce::jmin (blockSize, numFrames - done);
        const juce::AudioSourceChannelInfo info (&workBuffer, 0, run);

        if (fileRate == outputRate)
            buffered->getNextAudioBlock (info);
        else
            resampler->getNextAudioBlock (info);

        for (int channel = 0; channel < numChannels; ++channel)
            std::copy_n (workBuffer.getReadPointer (channel), run, channels[channel] + done);

        done += run;
    }
}

juce::int64 LoopFileReader::getTotalLength() const noexcept
{
    return (juce::int64) std::llround ((double) fileLength * outputRate / fileRate);
}

} // namespace vyr
