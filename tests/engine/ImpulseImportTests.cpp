#include "engine/ImpulseImporter.h"
#include "model/VyrImpulseConvertor.h"
#include "models/ImpulseData.h"
#include "support/HeadlessEngine.h"
#include "support/Presets.h"
#include "support/TemporaryHome.h"

#include <gmock/gmock.h>

namespace
{

using namespace vyr;
using testing::ElementsAre;

struct SoundFile
{
    double rate = 48000.0;
    int channels = 1, bits = 16;
    int frames = 72000;

    /** By channel and time in seconds. */
    float (*sample) (int, double) = [] (int, double) { return 0.0f; };
};

juce::File writeSoundFile (const juce::String& name, const SoundFile& sound)
{
    const auto file = test::getHome().getChildFile (name);
    juce::AudioBuffer<float> buffer (sound.channels, sound.frames);

    for (int channel = 0; channel < sound.channels; ++channel)
        for (int frame = 0; frame < sound.frames; ++frame)
            buffer.setSample (channel, frame, sound.sample (channel, frame / sound.rate));

    std::unique_ptr<juce::AudioFormatWriter> writer (
        juce::WavAudioFormat().createWriterFor (file.createOutputStream().release(), sound.rate,
                                                static_cast<unsigned int> (sound.channels), sound.bits, {}, 0));
    writer->writeFromAudioSampleBuffer (buffer, 0, sound.frames);
    return file;
}

/** The stored image and its gain, decoded. */
struct StoredImpulse
{
    juce::AudioBuffer<float> frames;
    double rate = 0.0;
    int bits = 0;
    float gain = 0.0f;
    juce::String formatName;
};

StoredImpulse decode (const juce::MemoryBlock& slotData)
{
    const auto parsed = ImpulseData::parse (slotData);
    EXPECT_FALSE (parsed.audioImage.empty());
    StoredImpulse stored;
    stored.gain = parsed.gain;

    std::unique_ptr<juce::AudioFormatReader> reader (cmn::AppServices::get().getFormatManager().createReaderFor (
        std::make_unique<juce::MemoryInputStream> (parsed.audioImage.data(), parsed.audioImage.size(), false)));

    if (reader == nullptr)
        return stored;

    stored.frames.setSize (static_cast<int> (reader->numChannels), static_cast<int> (reader->lengthInSamples));
    reader->read (&stored.frames, 0, stored.frames.getNumSamples(), 0, true, true);
    stored.rate = reader->sampleRate;
    stored.bits = static_cast<int> (reader->bitsPerSample);
    stored.formatName = reader->getFormatName();
    return stored;
}

/** A decaying 1 kHz tone that starts 10 ms in, as the attack of a cabinet might. */
float pluckedTone (int, double seconds)
{
    const auto since = seconds - 0.01;
    return since < 0.0 ? 0.0f
                       : static_cast<float> (0.8 * std::sin (juce::MathConstants<double>::twoPi * 1000.0 * since)
                                             * std::exp (-since / 0.2));
}

int findOnset (const float* samples, int count, float threshold)
{
    const auto found =
        std::find_if (samples, samples + count, [threshold] (float x) { return std::abs (x) > threshold; });
    return static_cast<int> (found - samples);
}

class ImpulseImport : public testing::Test
{
protected:
    test::TestServices services;
};

TEST_F (ImpulseImport, ConvertsTheRateKeepingTheAttackTheLevelAndTheLength)
{
    const auto file = writeSoundFile ("Tone 48k.wav", { .sample = pluckedTone });
    const auto stored = decode (VyrImpulseConvertor::convert (file));

    EXPECT_EQ (stored.rate, 44100.0);
    EXPECT_EQ (stored.formatName, "FLAC file");
    ASSERT_EQ (stored.frames.getNumSamples(), 66150);

    std::vector<float> ideal;
    double worst = 0.0;

    for (int frame = 0; frame < stored.frames.getNumSamples(); ++frame)
    {
        ideal.push_back (pluckedTone (0, frame / 44100.0));
        worst = std::max (worst, static_cast<double> (std::abs (stored.frames.getSample (0, frame) - ideal.back())));
    }

    EXPECT_LT (worst, 0.005);
    EXPECT_EQ (findOnset (stored.frames.getReadPointer (0), 66150, 0.01f), findOnset (ideal.data(), 66150, 0.01f));
    RecordProperty ("worstDifference", std::to_string (worst));
}

TEST_F (ImpulseImport, KeepsTwoChannelsAndADepthThatTheEncoderTakes)
{
    struct Case
    {
        SoundFile sound;
        int channels, bits;
        juce::String format;
    };

    constexpr auto ramp = +[] (int channel, double seconds)
    { return static_cast<float> ((channel + 1) * 0.1 * std::sin (seconds * 900.0)); };
    const Case cases[] {
        { { .rate = 44100.0, .bits = 16, .frames = 4410, .sample = ramp }, 1, 16, "FLAC file" },
        { { .rate = 44100.0, .bits = 32, .frames = 4410, .sample = ramp }, 1, 24, "FLAC file" },
        { { .rate = 44100.0, .bits = 8, .frames = 4410, .sample = ramp }, 1, 16, "FLAC file" },
        { { .rate = 44100.0, .channels = 6, .frames = 4410, .sample = ramp }, 2, 16, "FLAC file" },
        { { .rate = 22050.0, .channels = 2, .frames = 2205, .sample = ramp }, 2, 16, "FLAC file" },
    };

    for (int index = 0; const auto& [sound, channels, bits, format] : cases)
    {
        const auto file = writeSoundFile ("Case " + juce::String (index++) + ".wav", sound);
        const auto stored = decode (VyrImpulseConvertor::convert (file));
        EXPECT_EQ (stored.frames.getNumChannels(), channels) << index;
        EXPECT_EQ (stored.bits, bits) << index;
        EXPECT_EQ (stored.formatName, format) << index;
        EXPECT_EQ (stored.frames.getNumSamples(), 4410) << index;

        // At the library's rate the samples pass as they are, but for the encoder's rounding.
        if (sound.rate == 44100.0)
        {
            EXPECT_NEAR (stored.frames.getSample (channels - 1, 1000), ramp (channels - 1, 1000 / 44100.0), 1.0 / 127.0)
                << index;
        }
    }
}

TEST_F (ImpulseImport, StoresAGainFromTheNormOfTheFirstChannel)
{
    const std::pair<std::vector<float>, float> cases[] {
        { std::vector (16, 1.0f), 0.125f }, // a norm of 4
        { { 0.3f, 0.4f }, 0.5f },           // 0.5
        { { 0.0f }, 0.5f },
    };

    for (const auto& [samples, gain] : cases)
    {
        juce::AudioBuffer<float> buffer (1, static_cast<int> (samples.size()));
        buffer.copyFrom (0, 0, samples.data(), static_cast<int> (samples.size()));
        EXPECT_FLOAT_EQ (VyrImpulseConvertor::computeGain (buffer), gain);
    }
}

TEST_F (ImpulseImport, RefusesWhatIsNoSoundOrTooLong)
{
    const auto garbage = test::getHome().getChildFile ("noise.wav");
    garbage.replaceWithText ("not a sound");
    const auto tenSeconds = writeSoundFile ("ten.wav", { .rate = 8000.0, .bits = 8, .frames = 80000 });
    const auto longer = writeSoundFile ("longer.wav", { .rate = 8000.0, .bits = 8, .frames = 80080 });

    EXPECT_EQ (VyrImpulseConvertor::checkFile (garbage), "Audio file import failed due to unknown audio file format!");
    EXPECT_EQ (VyrImpulseConvertor::checkFile (tenSeconds), "");
    EXPECT_EQ (VyrImpulseConvertor::checkFile (longer),
               "Audio file import failed due to the impulse is too long! Korvane Vorda allows impulses up to 10 sec.");

    // 8 s at 192 kHz: only the first 5 s are read.
    const auto fast = writeSoundFile ("fast.wav", { .rate = 192000.0, .frames = 1536000, .sample = pluckedTone });
    EXPECT_EQ (decode (VyrImpulseConvertor::convert (fast)).frames.getNumSamples(), 220500);
}

TEST_F (ImpulseImport, TheChooserStartsAtHomeWhenThereIsNoDocumentsFolder)
{
    struct KeepsTheStart : PresetFileDialogs
    {
        explicit KeepsTheStart (juce::File& startToKeep) : start (startToKeep) {}
        void chooseFile (const Choice& choice, ChoiceCallback) override { start = choice.start; }
        void askQuestion (const juce::String&, const juce::String&, const juce::StringArray&, QuestionCallback) override
        {
        }

        juce::File& start;
    };

    test::HeadlessEngine engine;
    juce::File start;
    auto& importer = engine.getDevice().getImpulseImporter();
    importer.setDialogs (std::make_unique<KeepsTheStart> (start));

    ASSERT_FALSE (juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).exists());
    importer.loadImpulseAskUser (40);
    EXPECT_EQ (start, test::getHome());
}

/** The conversion runs on a thread of its own. */
using ImpulseImportThreads = ImpulseImport;

TEST_F (ImpulseImportThreads, ADroppedFileBecomesAnImpulseThatTheChainPlays)
{
    test::HeadlessEngine engine (44100.0, 64);
    auto& device = engine.getDevice();
    auto& importer = device.getImpulseImporter();
    const auto file = writeSoundFile ("Dropped cab.wav", { .sample = pluckedTone });

    EXPECT_FALSE (importer.importImpulseFile (40, test::getHome().getChildFile ("missing.wav")));
    EXPECT_THAT (services.takeMessageTexts(),
                 ElementsAre ("Audio file import failed due to unknown audio file format!"));
    EXPECT_TRUE (device.getImpulseManager().isSlotEmpty (40));

    ASSERT_TRUE (importer.importImpulseFile (40, file));
    ASSERT_TRUE (test::waitUntil ([&] { return ! importer.isConverting(); }));
    EXPECT_TRUE (services.takeMessageTexts().empty());
    EXPECT_EQ (device.getImpulseManager().getImpulseName (40), "Dropped cab");

    const auto impulse = device.getImpulseManager().getImpulse (40);
    const auto stored = decode (impulse->getData());
    engine.load (test::makePreset ({ test::makeImpulseLoader (impulse) }));

    constexpr int lead = 1000, length = 8192;
    const auto output = engine.play (test::impulse (length, lead)).left;
    const auto onset = findOnset (output.data() + lead, length - lead, 0.001f);
    const auto peak =
        *std::max_element (output.begin(), output.end(), [] (float a, float b) { return std::abs (a) < std::abs (b); });
    const auto sourcePeak = stored.frames.getMagnitude (0, 0, stored.frames.getNumSamples()) * stored.gain;

    EXPECT_EQ (onset, findOnset (stored.frames.getReadPointer (0), length, 0.001f / stored.gain));
    EXPECT_NEAR (juce::Decibels::gainToDecibels (std::abs (peak) / sourcePeak), 0.0, 1.0);
    RecordProperty ("onset", onset);
    RecordProperty ("peakAgainstSourceDb",
                    std::to_string (juce::Decibels::gainToDecibels (std::abs (peak) / sourcePeak)));
}

} // namespace
