#include "RhythmFixtures.h"
#include "tools/rhythm/MidiChannels.h"
#include "tools/rhythm/RhythmTracks.h"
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

juce::int64 barTicks (const VyrRhythmPattern& p)
{
    return (juce::int64) p.beatsPerBar * vyr::ticksPerQuarter * 4 / p.beatUnit;
}

/** Two laps of a groove through the kit and a second to ring out, as the sequencer's clock would place them at the
    groove's tempo: the end of the first lap rings on into the crash and the kick of the second.
*/
juce::AudioBuffer<float> renderTwoLaps (const vyr::MidiTrack& track, vyr::MidiChannelDrums& drums,
                                        const VyrRhythmPattern& p)
{
    const double samplesPerTick = rate * 60.0 / (p.tempo * (double) vyr::ticksPerQuarter);
    const int length = (int) std::ceil (2 * lapTicks (p) * samplesPerTick) + (int) rate;
    juce::AudioBuffer<float> out (2, length), part (2, block);
    out.clear();
    drums.setVelocityRange (track.minVelocity, track.maxVelocity);
    drums.prepareToPlay (rate, block);

    const int events = track.sequence.getNumEvents();
    int next = 0;
    for (int at = 0; at + block <= length; at += block)
    {
        juce::MidiBuffer midi;
        for (; next < 2 * events; ++next)
        {
            auto& m = track.sequence.getEventPointer (next % events)->message;
            const auto tick = m.getTimeStamp() - vyr::patternStartTick + (double) (next / events * lapTicks (p));
            const auto position = (int) (tick * samplesPerTick);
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

/** Every groove of the library: loops at its stated length, varies its dynamics, sends real note-offs, plays a beat
    of its own, and through the kit is clearly audible without clipping, across the loop's seam too.

    A groove's own beat is its first bar with the downbeat left out, where a lap may open on a crash: tempo, bars, the
    varied bars and the fills all aside, no two grooves may share it.
*/
TEST (Grooves, EveryGrooveIsDistinctLoopsAtItsLengthAndPlaysUnclipped)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    juce::MidiMessageCollector collector;
    vyr::BeatSignal beat;
    vyr::MidiChannelDrums drums (1, collector, beat, formats);

    std::set<std::tuple<int, int, std::vector<std::pair<double, int>>>> distinct;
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

        std::vector<std::pair<double, int>> firstBar;
        int hits = 0;
        for (auto* e : track->sequence)
        {
            if (! e->message.isNoteOn())
                continue;
            ++hits;
            if (const auto tick = e->message.getTimeStamp() - vyr::patternStartTick; tick > 0 && tick < barTicks (p))
                firstBar.emplace_back (tick, e->message.getNoteNumber());
        }
        EXPECT_GE (hits, p.bars * 4);
        std::sort (firstBar.begin(), firstBar.end());
        EXPECT_TRUE (distinct.insert ({ p.beatsPerBar, p.beatUnit, firstBar }).second) << "the beat of another groove";

        auto laps = renderTwoLaps (*track, drums, p);
        const auto peak = laps.getMagnitude (0, laps.getNumSamples());
        const auto rms = laps.getRMSLevel (0, 0, laps.getNumSamples());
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
