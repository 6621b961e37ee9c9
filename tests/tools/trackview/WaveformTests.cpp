#include "support/MessageLoop.h"
#include "support/Signals.h"
#include "tools/trackview/VyrAudioWaveformPainter.h"

#include <gmock/gmock.h>

namespace
{
using namespace vyr;
using testing::ElementsAre;

/** The bytes of a WAV file with these channels. */
juce::MemoryBlock makeWav (const std::vector<test::Signal>& channels, double rate = 44100.0)
{
    juce::MemoryBlock bytes;
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (new juce::MemoryOutputStream (bytes, false), rate, (unsigned) channels.size(), 24, {}, 0));

    std::vector<const float*> pointers;
    std::ranges::transform (channels, std::back_inserter (pointers), [] (const auto& c) { return c.data(); });
    writer->writeFromFloatArrays (pointers.data(), (int) pointers.size(), (int) channels[0].size());
    writer.reset();
    return bytes;
}

struct Recorder : VyrAudioWaveform::Listener
{
    void waveformLoadProgress (VyrAudioWaveform*, int percent) override { percents.push_back (percent); }
    void waveformLoaded (VyrAudioWaveform*) override { ++loads; }

    std::vector<int> percents;
    int loads = 0;
};

struct Repaints : juce::AsyncUpdater
{
    void handleAsyncUpdate() override { ++count; }
    int count = 0;
};

struct Waveform : testing::Test
{
    Waveform() { formats.registerBasicFormats(); }

    bool load (const juce::MemoryBlock& file)
    {
        bytes = file;
        waveform->addListener (&recorder);
        const auto accepted = waveform->setSource (bytes.getData(), (juce::int64) bytes.getSize());
        return accepted && test::waitUntil ([&] { return recorder.loads > 0; });
    }

    juce::AudioFormatManager formats;
    juce::MemoryBlock bytes;
    std::shared_ptr<VyrAudioWaveform> waveform = std::make_shared<VyrAudioWaveform> (formats);
    Recorder recorder;
};

TEST_F (Waveform, KeepsTheLevelsOfEvery2Ms)
{
    // Ten seconds: silence, then a sine of 0.5 from 5 s on.
    auto signal = test::sine (100.0, 0.5f, 441000);
    std::fill_n (signal.begin(), 220500, 0.0f);
    ASSERT_TRUE (load (makeWav ({ signal })));

    EXPECT_EQ (waveform->getTotalSamples(), 441000);
    EXPECT_DOUBLE_EQ (waveform->getLengthSeconds(), 10.0);
    EXPECT_EQ (waveform->getLevelRange (0, 89 * 10), VyrAudioWaveform::silence);

    const auto loud = waveform->getLevelRange (300000, 4410);
    EXPECT_NEAR (loud.getStart(), -0.5, 1.0e-3);
    EXPECT_NEAR (loud.getEnd(), 0.5, 1.0e-3);

    // The last of 4956 points holds the end; beyond it there is nothing.
    EXPECT_FALSE (waveform->getLevelRange (441000 - 40, 40).isEmpty());
    EXPECT_TRUE (waveform->getLevelRange (441000, 10).isEmpty());

    // Rising percentages, the last 100, and one notice of the end.
    EXPECT_TRUE (std::ranges::is_sorted (recorder.percents));
    EXPECT_EQ (std::ranges::adjacent_find (recorder.percents), recorder.percents.end());
    EXPECT_EQ (recorder.percents.back(), 100);
    EXPECT_EQ (recorder.loads, 1);
}

TEST_F (Waveform, MixesTheChannelsBeforeItTakesTheLevels)
{
    // Left and right cancel, which leaves a third of the centre.
    const auto left = test::sine (500.0, 0.6f, 44100, 48000.0), centre = test::sine (500.0, 0.3f, 44100, 48000.0);
    auto right = left;
    std::ranges::transform (right, right.begin(), std::negate());
    ASSERT_TRUE (load (makeWav ({ left, right, centre }, 48000.0)));

    const auto levels = waveform->getLevelRange (1000, 960);
    EXPECT_NEAR (levels.getStart(), -0.1, 1.0e-3);
    EXPECT_NEAR (levels.getEnd(), 0.1, 1.0e-3);
    EXPECT_THAT (recorder.percents, ElementsAre (100)); // read in one slice
}

TEST_F (Waveform, RefusesWhatNoReaderTakes)
{
    const juce::MemoryBlock noise ("not audio at all", 16);
    bytes = noise;
    EXPECT_FALSE (waveform->setSource (bytes.getData(), (juce::int64) bytes.getSize()));
    EXPECT_EQ (waveform->getTotalSamples(), 0);
    EXPECT_FALSE (waveform->setInputSource (nullptr));
}

TEST_F (Waveform, SilenceIsAThinLine)
{
    ASSERT_TRUE (load (makeWav ({ test::silence (4410) })));
    EXPECT_EQ (waveform->getLevelRange (0, 4410), VyrAudioWaveform::silence);
}

TEST_F (Waveform, PainterDrawsAColumnAPixelFromTheTrackStart)
{
    ASSERT_TRUE (load (makeWav ({ test::sine (50.0, 1.0f, 44100 * 3) })));
    Repaints repaints;
    VyrAudioWaveformPainter painter (waveform, repaints);
    painter.setPixelsPerSecond (100.0);
    EXPECT_EQ (painter.getNumColumns(), 300);

    // From -2 s over 5 s: 200 pixels of nothing, then the 3 s of the track.
    juce::Image image (juce::Image::ARGB, 500, 100, true);
    {
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        painter.paint (g, { 0.0f, 0.0f, 500.0f, 100.0f }, -2.0, 3.0, 0.9f);
    }

    const auto isLit = [&] (int x, int y) { return image.getPixelAt (x, y).getAlpha() > 128; };
    EXPECT_FALSE (isLit (199, 50));
    EXPECT_TRUE (isLit (201, 50));
    EXPECT_TRUE (isLit (499, 50));
    EXPECT_TRUE (isLit (350, 7)); // full scale at 0.9 reaches 5 pixels from the edge
    EXPECT_FALSE (isLit (350, 3));
}

TEST_F (Waveform, PainterFillsInWhenTheReadingEnds)
{
    Repaints repaints;
    VyrAudioWaveformPainter painter (waveform, repaints);
    painter.setPixelsPerSecond (50.0);
    ASSERT_TRUE (load (makeWav ({ test::sine (50.0, 1.0f, 44100 * 4) })));
    test::deliverPostedMessages();

    EXPECT_EQ (painter.getNumColumns(), 200);
    EXPECT_GT (repaints.count, 0);
}

} // namespace
