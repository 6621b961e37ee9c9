#include "RhythmFixtures.h"
#include "tools/rhythm/MidiChannels.h"
#include "tools/rhythm/VyrRhythmPatterns.h"

#include <gmock/gmock.h>

#include <set>

namespace
{
using vyr::VyrRhythmPattern;

constexpr double rate = 44100.0;
constexpr int block = 256;

std::vector<VyrRhythmPattern> allGrooves()
{
    std::vector<VyrRhythmPattern> out;
    for (auto& style : vyr::VyrRhythmPatterns::getInstance()->getTypes()[1]->categories)
        for (auto& pattern : style->patterns)
            out.push_back (*pattern);
    return out;
}

juce::int64 lapTicks (const VyrRhythmPattern& p)
{
    return (juce::int64) p.bars * p.beatsPerBar * vyr::ticksPerQuarter * 4 / p.beatUnit;
}

/** One lap of a groove through the kit, as the sequencer's clock would place it at the groove's tempo. */
juce::AudioBuffer<float> renderLap (const vyr::MidiTrack& track, vyr::MidiChannelDrums& drums,
                                    const VyrRhythmPattern& p)
{
    const double samplesPerTick = rate * 60.0 / (p.tempo * (double) vyr::ticksPerQuarter);
    const int length = (int) std::ceil (lapTicks (p) * samplesPerTick) + (int) rate;
    juce::AudioBuffer<float> out (2, length), part (2, block);
    out.clear();
    drums.setVelocityRange (track.minVelocity, track.maxVelocity);
    drums.prepareToPlay (rate, block);

    int next = 0;
    for (int at = 0; at + block <= length; at += block)
    {
        juce::MidiBuffer midi;
        for (; next < track.sequence.getNumEvents(); ++next)
        {
            auto& m = track.sequence.getEventPointer (next)->message;
            const auto position = (int) ((m.getTimeStamp() - vyr::patternStartTick) * samplesPerTick);
            if (position >= at + block)
                break;
            if (m.isNoteOnOrOff())
                midi.addEvent (m, position - at);
        }
        drums.processBlock (part, midi);
        for (int c = 0; c < 2; ++c)
            out.copyFrom (c, at, part, c, 0, block);
    }
    return out;
}

/** Every groove of the library: loops at its stated length, varies its dynamics, sends real note-offs, differs from
    every other groove, and through the kit is clearly audible without clipping. */
TEST (Grooves, EveryGrooveIsDistinctLoopsAtItsLengthAndPlaysUnclipped)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    juce::MidiMessageCollector collector;
    vyr::BeatSignal beat;
    vyr::MidiChannelDrums drums (1, collector, beat, formats);

    std::set<std::vector<std::pair<double, int>>> distinct;
    float loudest = 0.0f, quietest = 1.0f;
    auto grooves = allGrooves();
    ASSERT_EQ (grooves.size(), 99u);

    for (auto& p : grooves)
    {
        SCOPED_TRACE (juce::String (p.id).toStdString());
        juce::MidiMessageSequence file;
        ASSERT_TRUE (vyr::readPatternSequence (p.midiResourceId, file));
        int ons = 0, offs = 0;
        for (auto* e : file)
        {
            ons += e->message.isNoteOn() ? 1 : 0;
            offs += e->message.getRawData()[0] >> 4 == 0x8 ? 1 : 0;
        }
        EXPECT_EQ (ons, offs);

        auto track = vyr::buildDrumTrack (p.midiResourceId);
        ASSERT_NE (track, nullptr);
        EXPECT_LT (track->minVelocity + 40, track->maxVelocity);
        EXPECT_LE (track->maxVelocity, 127);

        // The lap ends exactly on the last bar line, and nothing lies beyond it.
        track->channel = 1;
        auto sequencer = vyr::MidiSequencer::create (test::ManualClock().get(), false);
        test::load (*sequencer, { track });
        EXPECT_EQ (sequencer->getEndPosition(), vyr::patternStartTick + lapTicks (p));

        std::vector<std::pair<double, int>> hits;
        for (auto* e : track->sequence)
            if (e->message.isNoteOn())
                hits.emplace_back (e->message.getTimeStamp(), e->message.getNoteNumber());
        EXPECT_GE (hits.size(), (size_t) p.bars * 4);
        EXPECT_TRUE (distinct.insert (hits).second) << "same hits as another groove";

        auto lap = renderLap (*track, drums, p);
        const auto peak = lap.getMagnitude (0, lap.getNumSamples());
        const auto rms = lap.getRMSLevel (0, 0, lap.getNumSamples());
        EXPECT_LT (peak, 0.97f);
        EXPECT_GT (rms, 0.02f);
        loudest = std::max (loudest, peak);
        quietest = std::min (quietest, rms);
    }
    RecordProperty ("loudestPeak", juce::String (loudest).toStdString());
    RecordProperty ("quietestRms", juce::String (quietest).toStdString());
    std::cout << "loudest peak " << loudest << ", quietest rms " << quietest << "\n";
}

} // namespace
