#include "tools/rhythm/MidiChannels.h"

#include <gmock/gmock.h>

namespace
{
using vyr::MidiChannelDrums;
using vyr::MidiChannelMetronome;

constexpr double rate = 44100.0;
constexpr int block = 512;

struct ChannelRig
{
    ChannelRig()
    {
        formats.registerBasicFormats();
        collector.reset (rate);
    }

    /** Renders a channel for the given time, with the messages at the block's start. */
    juce::AudioBuffer<float> render (juce::AudioProcessor& channel, juce::MidiBuffer midi, double seconds)
    {
        channel.prepareToPlay (rate, block);
        juce::AudioBuffer<float> out (2, (int) (seconds * rate));
        out.clear();
        juce::AudioBuffer<float> part (2, block);
        for (int at = 0; at + block <= out.getNumSamples(); at += block)
        {
            channel.processBlock (part, midi);
            midi.clear();
            for (int c = 0; c < 2; ++c)
                out.copyFrom (c, at, part, c, 0, block);
        }
        return out;
    }

    juce::AudioFormatManager formats;
    juce::MidiMessageCollector collector;
    vyr::BeatSignal beat;
};

juce::MidiBuffer messages (std::initializer_list<juce::MidiMessage> list)
{
    juce::MidiBuffer midi;
    for (auto& m : list)
        midi.addEvent (m, 0);
    return midi;
}

float peak (const juce::AudioBuffer<float>& b, int from = 0)
{
    return b.getMagnitude (from, b.getNumSamples() - from);
}

TEST (DrumChannel, EveryKitNoteSoundsAndMapsAsTheTableSays)
{
    ChannelRig rig;
    MidiChannelDrums drums (1, rig.collector, rig.beat, rig.formats);
    ASSERT_EQ (drums.getNumSounds(), 40);

    for (auto [note, resource] : MidiChannelDrums::noteTable())
    {
        drums.juce::Synthesiser::allNotesOff (0, false);
        auto out = rig.render (drums, messages ({ juce::MidiMessage::noteOn (1, note, (juce::uint8) 127) }), 0.1);
        EXPECT_GT (peak (out), 0.05f) << "note " << note;
        EXPECT_LT (peak (out), 1.0f) << "note " << note;
    }
    EXPECT_EQ (drums.mappedNote (31), 60);
    EXPECT_EQ (drums.mappedNote (36), 36);
    drums.setReverbKick (true);
    EXPECT_EQ (drums.mappedNote (36), 10);
    EXPECT_EQ (drums.mappedNote (38), 38);
}

TEST (DrumChannel, GainSpansTheGroovesVelocitiesUpToFourTimesTheSample)
{
    ChannelRig rig;
    MidiChannelDrums drums (1, rig.collector, rig.beat, rig.formats);
    drums.setVelocityRange (30, 120);
    EXPECT_FLOAT_EQ (drums.gainOf (10), (1.0f - 30.0f / 127.0f) / 120.0f * 10.0f * 4.0f);
    drums.setVelocityRange (0, 127);
    EXPECT_FLOAT_EQ (drums.gainOf (127), 4.0f);

    // A soft-hat note plays the closed hat at velocity 10, whatever it was sent with.
    auto soft = rig.render (drums, messages ({ juce::MidiMessage::noteOn (1, 31, (juce::uint8) 100) }), 0.1);
    auto closed = rig.render (drums, messages ({ juce::MidiMessage::noteOn (1, 60, (juce::uint8) 10) }), 0.1);
    EXPECT_GT (peak (soft), 0.0f);
    EXPECT_NEAR (peak (soft), peak (closed), 1e-6f);
    EXPECT_EQ (rig.beat.getCount(), 2u); // each note-on is a beat
}

TEST (DrumChannel, HitsRingThroughAllNotesOffButTheClickStops)
{
    ChannelRig rig;
    MidiChannelDrums drums (1, rig.collector, rig.beat, rig.formats);
    auto ringing = rig.render (drums,
                               messages ({ juce::MidiMessage::noteOn (1, 49, (juce::uint8) 100),
                                           juce::MidiMessage::controllerEvent (1, 123, 0) }),
                               0.3);
    EXPECT_GT (peak (ringing, (int) (0.2 * rate)), 0.01f);

    MidiChannelMetronome clicks (1, rig.collector, rig.beat, rig.formats);
    auto stopped = rig.render (clicks,
                               messages ({ juce::MidiMessage::noteOn (1, 32, (juce::uint8) 116),
                                           juce::MidiMessage::controllerEvent (1, 123, 0) }),
                               0.1);
    EXPECT_EQ (peak (stopped), 0.0f);
}

TEST (MetronomeChannel, SoundIndexAndAccentChooseTheSample)
{
    ChannelRig rig;
    MidiChannelMetronome clicks (1, rig.collector, rig.beat, rig.formats);
    ASSERT_EQ (clicks.getNumSounds(), 12);
    clicks.setSoundIndex (3);
    EXPECT_EQ (clicks.mappedNote (33), 38);
    EXPECT_EQ (clicks.mappedNote (32), 38);
    clicks.setAccent (true);
    EXPECT_EQ (clicks.mappedNote (33), 39);
    EXPECT_EQ (clicks.mappedNote (32), 38);

    // Each of the six sounds has an accent that differs from its normal click.
    for (int k = 0; k < MidiChannelMetronome::sounds; ++k)
    {
        clicks.setSoundIndex (k);
        auto normal = rig.render (clicks, messages ({ juce::MidiMessage::noteOn (1, 32, (juce::uint8) 116) }), 0.2);
        auto accent = rig.render (clicks, messages ({ juce::MidiMessage::noteOn (1, 33, (juce::uint8) 116) }), 0.2);
        EXPECT_GT (peak (normal), 0.1f) << k;
        EXPECT_GT (peak (accent), peak (normal)) << k;
    }
}

TEST (ChannelRouter, ForwardsToMappedChannelsAndCentresTheirWheels)
{
    ChannelRig rig;
    auto one = std::make_shared<MidiChannelMetronome> (1, rig.collector, rig.beat, rig.formats);
    auto two = std::make_shared<MidiChannelDrums> (2, rig.collector, rig.beat, rig.formats);
    vyr::MidiChannelRouter router;
    router.setChannel (2, two);
    router.setChannel (1, one);
    EXPECT_THAT (router.getChannelNumbers(), testing::ElementsAre (1, 2));
    EXPECT_EQ (router.getChannel (5), nullptr);

    router.noteOn (5, 36, 100, 255, false); // nobody there
    router.resetControllers();
    router.noteOn (2, 36, 200, 255, false);

    juce::MidiBuffer midi;
    juce::Thread::sleep (5);
    rig.collector.removeNextBlockOfMessages (midi, 4096);
    std::vector<std::vector<int>> got;
    for (auto m : midi)
    {
        auto* raw = m.data;
        got.push_back ({ raw[0], raw[1], raw[2] });
    }
    EXPECT_THAT (got, testing::ElementsAre (std::vector<int> { 0xE0, 0, 64 }, std::vector<int> { 0xE1, 0, 64 },
                                            std::vector<int> { 0x91, 36, 127 }));
}

} // namespace
