#pragma once

#include "tools/rhythm/VyrRhythmPatterns.h"

namespace vyr
{

/** What the rhythm page keeps between runs: the chosen type, and the user's metronome and drums records. A groove's
    tempo, metre and bars always come from the library. Message thread.
*/
struct RhythmSettings
{
    int typeId = VyrRhythmPattern::metronomeType;
    VyrRhythmPattern metronome = VyrRhythmPatterns::getInstance()->getDefaultMetronomePattern();
    VyrRhythmPattern drums = VyrRhythmPatterns::getInstance()->getDefaultDrumsPattern();

    /** The defaults, with what a readable file holds limited to what the player can play. */
    static RhythmSettings load (const juce::File&);

    /** Keeps the file's other keys, and writes only when a value changed. False when that failed. */
    bool save (const juce::File&) const;

    /** "rhythm.cfg" beside the main settings file. */
    static juce::File getDefaultFile();

    /** A beat unit rounded down to a power of two from 1 to 32. */
    static int roundBeatUnit (int) noexcept;
};

} // namespace vyr
