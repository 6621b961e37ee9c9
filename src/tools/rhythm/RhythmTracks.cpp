#include "tools/rhythm/RhythmTracks.h"

#include "base/BinResManager.h"

#include <algorithm>
#include <cmath>

namespace vyr
{

namespace
{
constexpr int metronomeVelocity = 116;
constexpr int drumStatusChannel = 14;
constexpr int metronomeStatusChannel = 15;

struct Choke
{
    int note;
    std::vector<int> silences;
};

// A note that is no drum but stops others, as a hand grabs a cymbal or a foot closes the hi-hat.
const std::vector<Choke>& chokes()
{
    static const std::vector<Choke> table { { 63, { 60, 61, 62 } }, { 78, { 77 } }, { 80, { 79 } }, { 82, { 81 } },
                                            { 87, { 84, 85, 86 } }, { 90, { 89 } }, { 92, { 91 } }, { 94, { 93 } } };
    return table;
}
} // namespace

bool readPatternSequence (int resourceId, juce::MidiMessageSequence& out)
{
    juce::MemoryBlock bytes;
    if (! cmn::BinResManager::getResource (resourceId, bytes) || bytes.getSize() == 0)
        return false;

    juce::MemoryInputStream stream (bytes, false);
    juce::MidiFile file;
    if (! file.readFrom (stream) || file.getNumTracks() < 1 || file.getTrack (0)->getNumEvents() < 1)
        return false;
    out = *file.getTrack (0);
    return true;
}

std::shared_ptr<MidiTrack> buildDrumTrack (int resourceId)
{
    juce::MidiMessageSequence pattern;
    if (! readPatternSequence (resourceId, pattern))
        return {};
    return buildDrumTrack (pattern);
}

std::shared_ptr<MidiTrack> buildDrumTrack (const juce::MidiMessageSequence& pattern)
{
    constexpr int noVelocity = 1000;
    auto track = std::make_shared<MidiTrack>();
    track->kind = MidiTrack::drums;
    int lowest = noVelocity, highest = noVelocity;
    double offset = 0.0;

    for (auto* holder : pattern)
    {
        const auto& message = holder->message;
        if (message.isEndOfTrackMetaEvent())
        {
            track->sequence.addEvent (juce::MidiMessage::endOfTrack(), message.getTimeStamp() + offset);
            continue;
        }
        if (! message.isNoteOn (true))
            continue;

        if (offset == 0.0)
            offset = (double) patternStartTick;
        const int velocity = message.getRawData()[2];
        lowest = lowest == noVelocity ? velocity : std::min (lowest, velocity);
        highest = highest == noVelocity ? velocity : std::max (highest, velocity);

        const auto t = message.getTimeStamp() + offset;
        const auto w = (juce::uint8) std::min (velocity, 127);
        const int note = message.getNoteNumber();
        auto choke = std::find_if (chokes().begin(), chokes().end(), [note] (auto& c) { return c.note == note; });
        if (choke != chokes().end())
            for (auto silenced : choke->silences)
                track->sequence.addEvent (juce::MidiMessage::noteOff (drumStatusChannel, silenced, w), t);
        else
            track->sequence.addEvent (juce::MidiMessage::noteOn (drumStatusChannel, note, w), t);
    }
    track->minVelocity = lowest;
    track->maxVelocity = highest;
    return track;
}

std::shared_ptr<MidiTrack> buildMetronomeTrack (int beatsPerBar, int beatUnit, int bars)
{
    auto track = std::make_shared<MidiTrack>();
    track->kind = MidiTrack::metronome;
    const auto beatTicks = (double) std::llround (4.0 / beatUnit * ticksPerQuarter);
    auto addTimedNote = [&] (int note, double t)
    {
        track->sequence.addEvent (
            juce::MidiMessage::noteOn (metronomeStatusChannel, note, (juce::uint8) metronomeVelocity), t);
        track->sequence.addEvent (
            juce::MidiMessage::noteOff (metronomeStatusChannel, note, (juce::uint8) metronomeVelocity), t + beatTicks);
    };

    auto t = (double) patternStartTick;
    for (int bar = 0; bar < bars; ++bar)
    {
        addTimedNote (metronomeAccentNote, t);
        t += beatTicks;
        for (int beat = 1; beat < beatsPerBar; ++beat)
        {
            addTimedNote (metronomeClickNote, t);
            t += beatTicks;
        }
    }
    track->sequence.addEvent (juce::MidiMessage::endOfTrack(), t);
    return track;
}

} // namespace vyr
