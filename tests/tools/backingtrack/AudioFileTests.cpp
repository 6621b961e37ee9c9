#include "tools/backingtrack/VyrAudioFile.h"

#include "support/Analysis.h"
#include "support/Signals.h"
#include "support/TestServices.h"

#include <gtest/gtest.h>

namespace vyr
{
namespace
{
/** A WAV of the channels, each a tone of its own: 440 Hz, 660 Hz, then higher ones. */
juce::File writeTones (const juce::File& file, int channels, int bits, int frames)
{
    juce::WavAudioFormat wav;
    file.deleteFile();
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (new juce::FileOutputStream (file), 44100.0, (unsigned) channels, bits, {}, 0));
    juce::AudioBuffer<float> buffer (channels, frames);
    for (int c = 0; c < channels; ++c)
        buffer.copyFrom (c, 0, test::sine (440.0 * (1.0 + 0.5 * c), 0.5f, frames, 44100.0).data(), frames);
    writer->writeFromAudioSampleBuffer (buffer, 0, frames);
    return file;
}

TEST (AudioFile, KeepsAWholeOggCopyAndAFingerprintOfTheSamples)
{
    test::TestServices services;
    const auto folder = juce::File::createTempFile ("track");
    folder.createDirectory();

    for (const int channels : { 1, 2 })
    {
        const auto source = writeTones (folder.getChildFile ("tone.wav"), channels, 16, 50000);
        VyrAudioFile first, second;
        ASSERT_TRUE (first.load (cmn::FileURL (source), VyrAudioFile::defaultQuality, nullptr).wasOk());
        ASSERT_TRUE (second.load (cmn::FileURL (source), VyrAudioFile::defaultQuality, nullptr).wasOk());

        EXPECT_EQ (first.getName(), "tone");
        EXPECT_EQ (first.getHash().length(), 32);
        EXPECT_EQ (first.getHash(), second.getHash());

        std::unique_ptr<juce::AudioFormatReader> reader (services.getFormatManager().createReaderFor (
            std::make_unique<juce::MemoryInputStream> (first.getData(), false)));
        ASSERT_NE (reader, nullptr);
        EXPECT_EQ (reader->getFormatName(), "Ogg-Vorbis file");
        EXPECT_EQ ((int) reader->numChannels, channels);
        EXPECT_EQ (reader->lengthInSamples, 50000);
    }

    folder.deleteRecursively();
}

TEST (AudioFile, FingerprintsTheFirstQuarterOfEachChannelsSampleBytesInEveryBlock)
{
    // Stored settings are named by this value: a track of two blocks whose expected fingerprint was worked out apart
    // from the program, as MD5 over the first n bytes of each channel's n 32-bit samples (16-bit ones shifted left
    // by 16, little-endian) of each block of at most 16384 frames.
    constexpr int frames = 17000;
    const auto left = [] (int i) { return (i * 37) % 65536 - 32768; };
    const auto right = [] (int i) { return (i * 101 + 7) % 65536 - 32768; };

    juce::MemoryOutputStream bytes;
    bytes.write ("RIFF", 4);
    bytes.writeInt (36 + frames * 4);
    bytes.write ("WAVEfmt ", 8);
    bytes.writeInt (16);
    bytes.writeShort (1); // PCM
    bytes.writeShort (2);
    bytes.writeInt (44100);
    bytes.writeInt (44100 * 4);
    bytes.writeShort (4);
    bytes.writeShort (16);
    bytes.write ("data", 4);
    bytes.writeInt (frames * 4);
    for (int i = 0; i < frames; ++i)
        bytes.writeShort ((short) left (i)), bytes.writeShort ((short) right (i));

    test::TestServices services;
    const auto file = juce::File::createTempFile ("wav");
    ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getDataSize()));
    VyrAudioFile track;
    ASSERT_TRUE (track.load (cmn::FileURL (file), VyrAudioFile::defaultQuality, nullptr).wasOk());
    EXPECT_EQ (track.getHash(), "b89de5eade1b2c2f9b563ee9aef80bbe");
    file.deleteFile();
}

TEST (AudioFile, KeepsTheFirstTwoChannelsAtSixteenBitsOrMore)
{
    test::TestServices services;
    const auto folder = juce::File::createTempFile ("tracks");
    folder.createDirectory();
    constexpr int frames = 40000;

    struct Case
    {
        int channels, bits, quality;
        const char* format;
        int keptChannels, keptBits; // 0: the format's reader does not say
        const char* hash;           // names the track's stored settings: never to change
    };
    constexpr int flac = 10, ogg = VyrAudioFile::defaultQuality;
    const Case cases[] {
        { 6, 16, ogg, "Ogg-Vorbis file", 2, 0, "56a8e7770b43579de7cddf7750c8c8e7" },
        { 1, 8, flac, "FLAC file", 1, 16, "b22ab9048fb9f1b8e4fb11c960fae823" },
        { 2, 24, flac, "FLAC file", 2, 24, "9f505d9756e6791e0517ddc871a96189" },
        { 2, 32, ogg, "Ogg-Vorbis file", 2, 0, "a62a3b5e5188c5e9de3d2cff6ab06385" }, // 32-bit WAVs hold floats
    };

    for (const auto& [channels, bits, quality, format, keptChannels, keptBits, hash] : cases)
    {
        const auto name = juce::String (channels) + " channels of " + juce::String (bits) + " bits";
        const auto source = writeTones (folder.getChildFile ("tones.wav"), channels, bits, frames);
        VyrAudioFile track;
        ASSERT_TRUE (track.load (cmn::FileURL (source), quality, nullptr).wasOk()) << name;
        EXPECT_EQ (track.getHash(), hash) << name;

        std::unique_ptr<juce::AudioFormatReader> reader (services.getFormatManager().createReaderFor (
            std::make_unique<juce::MemoryInputStream> (track.getData(), false)));
        ASSERT_NE (reader, nullptr) << name;
        EXPECT_EQ (reader->getFormatName(), format) << name;
        EXPECT_EQ ((int) reader->numChannels, keptChannels) << name;
        if (keptBits > 0)
        {
            EXPECT_EQ ((int) reader->bitsPerSample, keptBits) << name;
        }
        ASSERT_EQ (reader->lengthInSamples, frames) << name;

        // The source's first channels, in their order.
        juce::AudioBuffer<float> decoded ((int) reader->numChannels, frames);
        reader->read (&decoded, 0, frames, 0, true, true);
        for (int c = 0; c < keptChannels; ++c)
        {
            const test::Samples kept (decoded.getReadPointer (c), (size_t) frames);
            EXPECT_NEAR (test::levelAtDb (kept, 440.0 * (1.0 + 0.5 * c), 44100.0), test::toDb (0.5), 0.5)
                << name << ", channel " << c;
        }
    }

    folder.deleteRecursively();
}

TEST (AudioFile, NamesWhatItCannotRead)
{
    test::TestServices services;
    const auto corrupt = juce::File::createTempFile ("wav");
    corrupt.replaceWithText ("RIFF and then nothing that a format knows");

    VyrAudioFile file;
    const auto result = file.load (cmn::FileURL (corrupt), VyrAudioFile::defaultQuality, nullptr);
    EXPECT_EQ (result.getErrorMessage(), "Unknown audio file format");
    EXPECT_FALSE (file.hasData());

    // A WAV that holds no frames at all.
    juce::WavAudioFormat wav;
    corrupt.deleteFile();
    std::unique_ptr<juce::AudioFormatWriter> (
        wav.createWriterFor (new juce::FileOutputStream (corrupt), 44100.0, 2, 16, {}, 0))
        .reset();
    ASSERT_GT (corrupt.getSize(), 0);
    EXPECT_EQ (file.load (cmn::FileURL (corrupt), VyrAudioFile::defaultQuality, nullptr).getErrorMessage(),
               "Unknown audio file format");

    const auto missing = corrupt.getSiblingFile ("missing.wav");
    EXPECT_TRUE (file.load (cmn::FileURL (missing), 4, nullptr).getErrorMessage().startsWith ("Unable to open"));
    corrupt.deleteFile();
}

} // namespace
} // namespace vyr
