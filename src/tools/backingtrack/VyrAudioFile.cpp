#include "tools/backingtrack/VyrAudioFile.h"

#include "base/AppServices.h"
#include "base/MD5Generator.h"
#include "tools/backingtrack/VyrAudioPlayer.h"

namespace vyr
{

namespace
{
constexpr int copyBlockFrames = 16384, flacQuality = 10, flacDefaultOption = 5;

juce::String withFileName (const char* text, const cmn::FileURL& address)
{
    return juce::translate (text).replace ("_FN_", address.toDisplayString());
}

bool shouldExit (cmn::ProgressJob* loader)
{
    return loader != nullptr && loader->shouldStop();
}

std::unique_ptr<juce::AudioFormatWriter> createWriter (juce::AudioFormat& format, juce::OutputStream* stream,
                                                       double rate, int channels, int bits, int option)
{
    return std::unique_ptr<juce::AudioFormatWriter> (
        format.createWriterFor (stream, rate, (unsigned int) channels, bits, {}, option));
}

/** Converts a block between the reader's and the writer's sample representation. */
void convertSamples (juce::AudioBuffer<float>& block, int frames, bool toFloat)
{
    for (int c = 0; c < block.getNumChannels(); ++c)
    {
        auto* samples = block.getWritePointer (c);
        auto* asInt = reinterpret_cast<int*> (samples);

        for (int i = 0; i < frames; ++i)
        {
            if (toFloat)
                samples[i] = float (asInt[i]) * (1.0f / 2147483648.0f);
            else
            {
                const float x = samples[i];
                asInt[i] = x <= -1.0f  ? std::numeric_limits<int>::min()
                           : x >= 1.0f ? std::numeric_limits<int>::max()
                                       : juce::roundToInt (double (x) * 2147483647.0);
            }
        }
    }
}
} // namespace

juce::Result VyrAudioFile::load (const cmn::FileURL& from, int quality, cmn::ProgressJob* loader)
{
    const auto cancelled = juce::Result::fail (juce::translate ("Loading was canceled by user"));
    if (shouldExit (loader))
        return cancelled;

    auto stream = from.createInputStream();
    if (stream == nullptr)
        return juce::Result::fail (withFileName ("Unable to open the audio file: _FN_", from));

    if (shouldExit (loader))
        return cancelled;

    std::unique_ptr<juce::AudioFormatReader> reader (
        cmn::AppServices::get().getFormatManager().createReaderFor (std::move (stream)));
    if (reader == nullptr || reader->lengthInSamples <= 0)
        return juce::Result::fail (juce::translate ("Unknown audio file format"));

    juce::MemoryOutputStream output (data, false);
    const bool encoded = encodeToMemory (*reader, output, quality, loader);
    reader.reset();

    if (! encoded)
        return juce::Result::fail (withFileName ("Unable to read the audio file: _FN_", from));

    if (shouldExit (loader))
        return cancelled;

    output.flush();
    address = cmn::FileURL (from); // JUCE's copy assignment hands an empty block's null pointer to memcpy
    name = from.getFileNameWithoutExtension();
    return juce::Result::ok();
}

bool VyrAudioFile::encodeToMemory (juce::AudioFormatReader& reader, juce::OutputStream& output, int quality,
                                   cmn::ProgressJob* loader)
{
    if (reader.sampleRate <= 0.0 || reader.numChannels == 0)
        return false;

    auto& formats = cmn::AppServices::get().getFormatManager();
    const int bits = juce::jlimit (16, 32, (int) reader.bitsPerSample);
    const int channels = juce::jlimit (1, 2, (int) reader.numChannels);
    const auto length = reader.lengthInSamples;

    juce::OggVorbisAudioFormat ogg;
    juce::FlacAudioFormat flac;
    juce::WavAudioFormat wav;
    juce::AudioBuffer<float> block (channels, copyBlockFrames);

    for (int attempt = 0; attempt < 2; ++attempt)
    {
        auto& format = attempt == 1            ? static_cast<juce::AudioFormat&> (wav)
                       : quality < flacQuality ? static_cast<juce::AudioFormat&> (ogg)
                                               : static_cast<juce::AudioFormat&> (flac);
        const int option = attempt == 1 ? 0 : quality < flacQuality ? quality : flacDefaultOption;

        juce::MemoryBlock encoded;
        auto writer = createWriter (format, new juce::MemoryOutputStream (encoded, false), reader.sampleRate, channels,
                                    bits, option);
        if (writer == nullptr)
            return false;

        // Only the first quarter of each channel's sample bytes enters the fingerprint: stored settings are named
        // by it, so it must not change. It is digested as the blocks come, never held whole.
        cmn::MD5Generator fingerprint;
        const bool writerUsesFloat = writer->isFloatingPoint();

        for (juce::int64 done = 0; done < length;)
        {
            if (loader != nullptr)
            {
                loader->setProgress (double (done) / double (length));
                if (loader->shouldStop())
                    return false;
            }

            const int frames = (int) std::min<juce::int64> (copyBlockFrames, length - done);
            block.clear();
            auto* const* destinations = reinterpret_cast<int* const*> (block.getArrayOfWritePointers());
            if (! reader.read (destinations, channels, done, frames, false))
                return false;

            for (int c = 0; c < channels; ++c)
                fingerprint.add (block.getReadPointer (c), (size_t) frames);

            if (writerUsesFloat != reader.usesFloatingPointData)
                convertSamples (block, frames, ! reader.usesFloatingPointData);

            if (! writer->write (
                    const_cast<const int**> (reinterpret_cast<int* const*> (block.getArrayOfWritePointers())), frames))
                return false;

            done += frames;
        }

        writer.reset(); // finishes the stream

        std::unique_ptr<juce::AudioFormatReader> check (formats.createReaderFor (
            std::make_unique<juce::MemoryInputStream> (encoded.getData(), encoded.getSize(), false)));

        if (check != nullptr && check->lengthInSamples > 0)
        {
            output.write (encoded.getData(), encoded.getSize());
            hash = cmn::MD5Generator::toHexString (fingerprint.finish());
            return true;
        }
    }

    return false;
}

//==============================================================================
std::unique_ptr<cmn::ProgressJob> VyrAudioFile::loadAsync (const cmn::FileURL& address, Callback callback)
{
    auto file = std::make_shared<VyrAudioFile>();
    // A load that runs out of memory, as a long track may, keeps this result rather than ending the program.
    auto result = std::make_shared<juce::Result> (juce::Result::fail ("Memory error!"));

    return std::make_unique<cmn::ProgressJob> (
        cmn::ProgressJob::Options { .title = juce::translate ("Checking the audio file..."), .canCancel = true },
        [address, file, result] (cmn::ProgressJob& job)
        {
            try
            {
                *result = file->load (address, defaultQuality, &job);
            }
            catch (const std::bad_alloc&)
            {
                // The result says so; whatever the file holds is dropped with it.
            }
        },
        [file, result, callback = std::move (callback)] (bool cancelled)
        {
            if (! cancelled && callback)
                callback (file, *result);
        });
}

//==============================================================================
void VyrAudioFile::loadAsync (VyrAudioPlayer& player, const cmn::FileURL& address)
{
    player.keepLoader (
        loadAsync (address,
                   [weak = juce::WeakReference<VyrAudioPlayer> (&player)] (const auto& file, const juce::Result& result)
                   {
                       auto* target = weak.get();
                       if (target == nullptr)
                           return;

                       target->keepLoader (nullptr);

                       if (result.failed())
                           cmn::AppServices::showErrorMessageAsync (result.getErrorMessage());
                       else if (file != nullptr && file->hasData())
                           target->setLoadedFile (file);
                   }));
}

void VyrAudioFile::browseForFileAsync (VyrAudioPlayer& player, const juce::File& initialFolder)
{
    player.launchFileChooser (
        initialFolder,
        [weak = juce::WeakReference<VyrAudioPlayer> (&player)] (const juce::Array<juce::URL>& chosen)
        {
            if (weak != nullptr && ! chosen.isEmpty())
                loadAsync (*weak, cmn::FileURL (chosen.getFirst().toString (false)));
        });
}

} // namespace vyr
