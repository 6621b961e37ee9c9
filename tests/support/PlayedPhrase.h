#pragma once

#include "support/Analysis.h"

namespace test
{

/** A guitarist's phrase through a dry DI, made by a plucked-string model: soft and hard single notes, strummed
    chords, palm-muted chugs, a rest, an arpeggio, and a chord that rings until it dies away. Each note is a string
    loop tuned by an all-pass, whose damping takes the high partials first, excited by a pick whose brightness
    follows how hard it strikes, and heard through a coil that senses the string's speed, with the resonance of its
    cable. Like a real DI it has a crest factor near 25 dB, a loudness some 18 LU under its peak and its 4-8 kHz
    octave some 27 dB under the loudest; it peaks at the given amplitude, and the same rate gives the same samples
    every time.
*/
struct PlayedPhrase
{
    Signal samples;

    /** Where the last note has died: the dry signal stays under -70 dBFS from here to the end. */
    int lastNoteDied;
};

/** How long the phrase is made before it is cut where its last note has died: the last chord, struck at 10.7 s, must
    die well within it, or the cut would fall on a note still ringing.
*/
inline constexpr double phraseSynthesisSeconds = 16.2;

/** How hard the phrase is played. Evenly, its playing stands some 23 dB under its peak in 50 ms windows, as dense as a
    take that has been compressed. A player's touch leaves its accents, the hard power chord and the chugs' downbeats,
    as they are and plays everything else more lightly, which puts its playing some 27 dB under its peak, as on a
    real DI.
*/
enum class Touch
{
    even,
    player
};

PlayedPhrase playPhrase (float peak, double rate, Touch = Touch::even);

/** The last sample after which the signal stays under the level, plus one; 0 for a signal that never reaches it. */
int findLastNoteDied (Samples, double levelDb = -70.0);

} // namespace test
