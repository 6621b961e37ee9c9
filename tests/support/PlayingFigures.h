#pragma once

#include "support/Loudness.h"

/** What a guitarist hears of a take played through a preset: how loud it is, where its energy lies, and how quiet
    the gap after it falls.
*/
namespace test
{

/** Seconds after the last note has died at which the gap is measured, and for how long. */
inline constexpr double gapDelaySeconds = 0.5, gapSeconds = 0.2;

/** The windows over which a take's level is followed, and where its output has died: under -70 dBFS, or 60 dB under
    its playing, whichever it reaches first, from some window to the end.
*/
inline constexpr double windowSeconds = 0.01, diedDb = -70.0, diedUnderPlayingDb = 60.0;

/** Gaussian white noise at an RMS level in dBFS, as a pickup and its cable bring. */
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

/** The gap lies after where the output has died, or after the last note of the input without it. The take must reach
    past the gap.
*/
PlayingFigures measurePlaying (Samples left, Samples right, int lastNoteDied, double rate, int outputDied = -1);

/** The RMS level in dBFS of both channels over a stretch. */
double levelDb (Samples left, Samples right, size_t start, size_t length);

/** The level of both channels in each whole window, in dBFS. */
std::vector<double> windowLevelsDb (Samples left, Samples right, double rate);

struct Take
{
    Samples left, right;
};

/** The windows where the dry input stands at or above this level, in dBFS, hold playing: a note decaying from
    -12 dBFS keeps its tail down to here.
*/
inline constexpr double playingFloorDb = -50.0;

struct Shortfall
{
    /** In dB, over the windows of playing: how far the take falls under the reference, as a mean and at most. */
    double meanDb, worstDb;
    int windows;
};

/** How far a take through a preset's noise reducers falls under the playing, over the windows of playing in the first
    samples of the dry input, each alike, so that a soft tail taken away weighs as much as a loud chord. The playing
    is, window by window, the lesser of the preset without its reducers on the clean input and on the noisy one: the
    hiss mostly adds to the level, but on a preset that compresses it can also take some off, which is no doing of
    the reducers. Only a fall under both counts: that is playing that a reducer ate.
*/
Shortfall shortfallOfPlaying (Samples dry, const Take& clean, const Take& bypassed, const Take& take, size_t length,
                              double rate);

/** Where a take's output has died, at the start of a window no earlier than the sample from; -1 if it never does. */
int findOutputDied (Samples left, Samples right, int from, double playingDb, double rate);

} // namespace test
