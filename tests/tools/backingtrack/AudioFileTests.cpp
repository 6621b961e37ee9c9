#include "tools/backingtrack/VyrAudioFile.h"

#include "support/Signals.h"
#include "support/TestServices.h"

#include <gtest/gtest.h>

namespace vyr
{
namespace
{
juce::File writeWav (const juce::File& file, int channels, double rate, int frames)
{
    juce::WavAudioFormat wav;
    file.deleteFile();
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (new juce::FileOutputStream (file), rate, (unsigned) channels, 16, {}, 0));
    juce::AudioBuffer<float> buffer (channels, frames);
    const auto tone = test::sine (440.0, 0.5f, frames, rate);
    for (int c = 0; c < channels; ++c)
        buffer.copyFrom (c, 0, tone.data(), frames);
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
        const auto source = writeWav (folder.getChildFile ("tone.wav"), channels, 44100.0, 50000);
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

TEST (AudioFile, NamesWhatItCannotRead)
{
    test::TestServices services;
    const auto corrupt = juce::File::createTempFile ("wav");
    corrupt.replaceWithText ("RIFF and then nothing that a format knows");

    VyrAudioFile file;
    const auto result = file.load (cmn::FileURL (corrupt), VyrAudioFile::defaultQuality, nullptr);
    EXPECT_EQ (result.getErrorMessage(), "Unknown audio file format");
    EXPECT_FALSE (file.hasData());

    const auto missing = corrupt.getSiblingFile ("missing.wav");
    EXPECT_TRUE (file.load (cmn::FileURL (missing), 4, nullptr).getErrorMessage().startsWith ("Unable to open"));
    corrupt.deleteFile();
}

} // namespace
} // namespace vyr
