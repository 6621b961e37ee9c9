#include "tools/looper/LooperMix.h"

#include "base/AppServices.h"

namespace vyr::LooperMix
{

namespace
{
constexpr int bitsPerSample = 16;
constexpr int streamBufferBytes = 16384;
} // namespace

juce::File withDefaultExtension (const juce::File& chosen)
{
    return chosen.getFileExtension().isEmpty() ? chosen.withFileExtension ("wav") : chosen;
}

std::unique_ptr<juce::AudioFormatWriter> createWriter (VyrLooper& looper, const juce::File& file)
{
    // Without a device the mix has no rate to be written at; the target is left as it is.
    const auto rate = looper.getSampleRate();

    if (! (rate > 0.0))
    {
        looper.reportError (TRANS ("Unable to export the mix while no audio device is running."));
        return nullptr;
    }

    auto* const format = cmn::AppServices::get().getFormatManager().getDefaultFormat();
    auto stream = std::make_unique<juce::FileOutputStream> (file, streamBufferBytes);

    if (format == nullptr || stream->failedToOpen())
    {
        looper.reportError (TRANS ("Unable to create the file '_FNAME_'.").replace ("_FNAME_", file.getFullPathName()));
        return nullptr;
    }

    // A longer file that was there before leaves nothing behind.
    stream->setPosition (0);
    stream->truncate();

    std::unique_ptr<juce::AudioFormatWriter> writer (
        format->createWriterFor (stream.get(), rate, VyrLooperLayer::numChannels, bitsPerSample, {}, 0));

    if (writer == nullptr)
    {
        looper.reportError (
            TRANS ("Unable to create '_ENC_' encoder: Sample rate - '_SR_', Channels - '_CNL_', Bits - '_BTS_'")
                .replace ("_ENC_", format->getFormatName())
                .replace ("_SR_", juce::String (juce::roundToInt (rate)))
                .replace ("_CNL_", juce::String (VyrLooperLayer::numChannels))
                .replace ("_BTS_", juce::String (bitsPerSample)));
        return nullptr;
    }

    stream.release(); // the writer owns it now
    return writer;
}

bool write (VyrLooper& looper, juce::AudioFormatWriter& writer, std::function<bool()> shouldStop,
            std::function<void (double)> progress)
{
    const auto block = juce::jmax (1, looper.getBlockSize());
    const auto length = looper.getLoopLength();
    const auto layers = looper.getLayers();
    juce::AudioBuffer<float> work (VyrLooperLayer::numChannels, block);
    bool ok = true;

    for (juce::int64 written = 0; written < length;)
    {
        const auto count = (int) juce::jmin ((juce::int64) block, length - written);
        work.clear();

        for (const auto& layer : layers)
            layer->renderOffline (written, work.getArrayOfWritePointers(), count);

        if (! writer.writeFromAudioSampleBuffer (work, 0, count))
        {
            looper.reportError (TRANS ("Unable to save mix data"));
            ok = false;
            break;
        }

        written += count;

        if (progress != nullptr)
            progress ((double) written / (double) length);

        if (shouldStop != nullptr && shouldStop())
            break;
    }

    for (const auto& layer : layers)
        layer->endOfflineRender();

    return ok;
}

} // namespace vyr::LooperMix
