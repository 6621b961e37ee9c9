#include "model/VyrImpulseConvertor.h"

#include "base/AppServices.h"
#include "base/AudioFileLimits.h"
#include "dsp/AccuracyResampler.h"
#include "dsp/FastResampler.h"

namespace vyr
{
namespace
{

constexpr int fewestBits = 16, mostBits = 24;

/** The file's depth within 16 to 24 bits, made one that both encoders can write: a 20-bit file is kept in 24. */
int getDepthToWrite (unsigned int fileBits)
{
    return std::clamp (static_cast<int> (fileBits), fewestBits, mostBits) > fewestBits ? mostBits : fewestBits;
}
constexpr int flacQuality = 5, wavQuality = 0;
constexpr std::uint8_t headerWithGain = 4;

std::unique_ptr<juce::AudioFormatReader> openReader (const juce::File& file)
{
    auto reader = cmn::openPlausibleReader (cmn::AppServices::get().getFormatManager(), file);
    return reader != nullptr && reader->lengthInSamples > 0 ? std::move (reader) : nullptr;
}

juce::AudioBuffer<float> readFrames (juce::AudioFormatReader& reader, int numChannels,
                                     const VyrImpulseConvertor::Progress& progress)
{
    const auto numFrames = static_cast<int> (std::min (reader.lengthInSamples, VyrImpulseConvertor::mostFrames));
    juce::AudioBuffer<float> frames (2, numFrames);
    frames.clear();

    for (int start = 0; start < numFrames && ! progress.shouldStop(); start += VyrImpulseConvertor::framesPerChunk)
        reader.read (&frames, start, std::min (VyrImpulseConvertor::framesPerChunk, numFrames - start), start, true,
                     numChannels == 2);

    return frames;
}

/** Fills in the frames from the first output on, with the filter's window centred on the first input frame, and
    feeds silence after the last one, so that neither the attack nor the end is lost. */
bool convertWithKernel (const float* input, int numInput, float* output, int numOutput, int rate)
{
    cmn::FastResampler resampler;

    if (! resampler.createKernel (rate, static_cast<int> (VyrImpulseConvertor::libraryRate),
                                  VyrImpulseConvertor::resamplerTaps, VyrImpulseConvertor::resamplerCutoff))
        return false;

    resampler.process (nullptr, resampler.getTaps() - 1, output, numOutput);
    auto produced = resampler.process (input, numInput, output, numOutput).produced;

    while (produced < numOutput)
        produced +=
            resampler.process (nullptr, std::numeric_limits<int>::max(), output + produced, numOutput - produced)
                .produced;

    return true;
}

/** For ratios that no kernel table can take. The converter is aligned with its input; silence flushes it. */
void convertWithLibrary (const float* input, int numInput, float* output, int numOutput, double ratio)
{
    cmn::AccuracyResampler resampler (SRC_SINC_MEDIUM_QUALITY);
    auto produced = resampler.process (input, output, numInput, ratio, numOutput).produced;

    const std::vector<float> silence (4096, 0.0f);

    for (int attempts = 0; produced < numOutput && attempts < 1000 && resampler.getError() == 0; ++attempts)
        produced += resampler
                        .process (silence.data(), output + produced, static_cast<int> (silence.size()), ratio,
                                  numOutput - produced)
                        .produced;
}

int toInteger (float sample)
{
    if (sample <= -1.0f)
        return std::numeric_limits<int>::min();

    if (sample >= 1.0f)
        return std::numeric_limits<int>::max();

    return static_cast<int> (std::nearbyint (static_cast<double> (sample) * std::numeric_limits<int>::max()));
}

bool writeAll (juce::AudioFormatWriter& writer, const juce::AudioBuffer<float>& frames, int numChannels,
               const VyrImpulseConvertor::Progress& progress)
{
    const auto total = frames.getNumSamples();
    std::vector<std::vector<int>> integers (static_cast<size_t> (numChannels),
                                            std::vector<int> (VyrImpulseConvertor::framesPerChunk));

    for (int start = 0; start < total; start += VyrImpulseConvertor::framesPerChunk)
    {
        progress.setProgress (static_cast<double> (start) / total);

        if (progress.shouldStop())
            return false;

        const auto count = std::min (VyrImpulseConvertor::framesPerChunk, total - start);
        std::vector<const int*> channels;

        for (int channel = 0; channel < numChannels; ++channel)
        {
            auto& target = integers[static_cast<size_t> (channel)];
            std::transform (frames.getReadPointer (channel, start), frames.getReadPointer (channel, start) + count,
                            target.begin(), toInteger);
            channels.push_back (target.data());
        }

        channels.push_back (nullptr);

        if (! writer.write (channels.data(), count))
            return false;
    }

    return true;
}

/** An audio file image that reads back with at least one frame, or nothing. */
juce::MemoryBlock encode (juce::AudioFormat& format, int quality, const juce::AudioBuffer<float>& frames,
                          int numChannels, int bits, const VyrImpulseConvertor::Progress& progress)
{
    juce::MemoryBlock image;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        format.createWriterFor (new juce::MemoryOutputStream (image, false), VyrImpulseConvertor::libraryRate,
                                static_cast<unsigned int> (numChannels), bits, {}, quality));

    if (writer == nullptr)
        return {};

    const auto written = writeAll (*writer, frames, numChannels, progress);
    writer.reset();

    const std::unique_ptr<juce::AudioFormatReader> check (cmn::AppServices::get().getFormatManager().createReaderFor (
        std::make_unique<juce::MemoryInputStream> (image, false)));

    return written && check != nullptr && check->lengthInSamples > 0 ? image : juce::MemoryBlock();
}

} // namespace

juce::String VyrImpulseConvertor::checkFile (const juce::File& file)
{
    const auto reader = openReader (file);

    if (reader == nullptr)
    {
        const auto text = juce::translate ("Audio file import failed due to unknown audio file format!");
        return text.isNotEmpty() ? text : juce::translate ("Unknown Error");
    }

    if (static_cast<double> (reader->lengthInSamples) / reader->sampleRate > longestSeconds)
        return juce::translate ("Audio file import failed due to the impulse is too long! _APP_ allows impulses up to ")
                   .replace ("_APP_", cmn::AppServices::getProductName())
               + "10" + juce::translate (" sec.");

    return {};
}

juce::AudioBuffer<float> VyrImpulseConvertor::convertRate (const juce::AudioBuffer<float>& frames, int numChannels,
                                                           double rate)
{
    const auto numInput = frames.getNumSamples();

    if (rate == libraryRate)
        return frames;

    const auto numOutput = static_cast<int> (std::nearbyint (numInput * libraryRate / rate));
    juce::AudioBuffer<float> converted (frames.getNumChannels(), numOutput);
    converted.clear();

    for (int channel = 0; channel < numChannels; ++channel)
    {
        const auto* input = frames.getReadPointer (channel);
        auto* output = converted.getWritePointer (channel);

        if (! convertWithKernel (input, numInput, output, numOutput, juce::roundToInt (rate)))
            convertWithLibrary (input, numInput, output, numOutput, libraryRate / rate);
    }

    return converted;
}

float VyrImpulseConvertor::computeGain (const juce::AudioBuffer<float>& frames)
{
    double sum = 0.0;

    for (const auto sample : std::span (frames.getReadPointer (0), static_cast<size_t> (frames.getNumSamples())))
        sum += static_cast<double> (sample) * sample;

    return static_cast<float> (0.5 * std::min (1.0, 1.0 / std::sqrt (sum)));
}

juce::MemoryBlock VyrImpulseConvertor::convert (const juce::File& file, const Progress& progress)
{
    const auto reader = openReader (file);

    if (reader == nullptr)
        return {};

    const auto numChannels = reader->numChannels < 2 ? 1 : 2;
    const auto bits = getDepthToWrite (reader->bitsPerSample);
    const auto frames = convertRate (readFrames (*reader, numChannels, progress), numChannels, reader->sampleRate);

    if (progress.shouldStop())
        return {};

    juce::FlacAudioFormat flac;
    juce::WavAudioFormat wav;
    auto image = encode (flac, flacQuality, frames, numChannels, bits, progress);

    if (image.isEmpty() && ! progress.shouldStop())
        image = encode (wav, wavQuality, frames, numChannels, bits, progress);

    if (image.isEmpty())
        return {};

    juce::MemoryOutputStream out;
    out.write ("KVIR", 4);
    out.writeByte (static_cast<char> (headerWithGain));
    out.writeFloat (computeGain (frames));
    out << image;
    return out.getMemoryBlock();
}

} // namespace vyr
