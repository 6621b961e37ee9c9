#pragma once

#include "tools/rhythm/MidiSequencer.h"

namespace vyr
{

// The rhythm player's tracks: a groove's drums from the resource store, or the metronome's clicks. Any thread.

/** Reads the first track of a groove's MIDI file from the resource store. */
bool readPatternSequence (int resourceId, juce::MidiMessageSequence& out);
/** A groove's drum track from its resource, one quarter note in, with the chokes turned into note-offs. */
std::shared_ptr<MidiTrack> buildDrumTrack (int resourceId);
/** The same, from a MIDI sequence already read. */
std::shared_ptr<MidiTrack> buildDrumTrack (const juce::MidiMessageSequence& pattern);
/** Clicks on every beat, the first of each bar accented. */
std::shared_ptr<MidiTrack> buildMetronomeTrack (int beatsPerBar, int beatUnit, int bars);

} // namespace vyr
