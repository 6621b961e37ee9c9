#pragma once

#include "support/Loudness.h"

/** What a guitarist hears of a take played through a preset: how loud it is, where its energy lies, and how quiet
    the gap after it falls.
*/
namespace test
{

/** Seconds after the last note has died at which the gap is measured, and for how long. */
inline constexpr double gapDelaySeconds = 0.5, gapSeconds = 0.2;

/** White noise at an RMS level in dBFS, as a pickup and its cable bring. */
Signal hiss (double levelDb, int length, unsigned seed = 7);

struct PlayingFigures
{
    /** Over the playing, up to where the last note has died: LUFS, the RMS level of both channels in dBFS, and the
        4-8 and 8-16 kHz octaves in dB against the loudest octave.
    */
    double loudness, playingDb, octave4kDb, octave8kDb;

    /** Over the whole take, in dBFS. */
    double leftPeakDb, rightPeakDb;

    /** The RMS level in dBFS of both channels over the gap. */
    double gapDb;
};

/** The take must reach past the gap. */
PlayingFigures measurePlaying (Samples left, Samples right, int lastNoteDied, double rate);

/** The level in dBFS of what an addition to the input brought to a level: the difference of their powers. */
double addedLevelDb (double withDb, double withoutDb);

} // namespace test
