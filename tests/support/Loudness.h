#pragma once

#include "support/Analysis.h"

/** How loud a take sounds, and where its energy lies, measured as a listener would and independent of the code
    under test. A mono take passes the same span for both channels.
*/
namespace test
{

/** Integrated loudness in LUFS by ITU-R BS.1770-4: K-weighted, in 400 ms blocks overlapping by three quarters,
    gated at -70 LUFS and then 10 LU under the loudness of the blocks left. silenceDb when no block passes.
*/
double integratedLoudness (Samples left, Samples right, double rate);

/** The edges of the octaves that octaveLevelsDb measures: 31.25 Hz to 16 kHz in nine octaves. */
inline constexpr double lowestOctaveEdge = 31.25;
inline constexpr int numOctaves = 9;

/** The energy in each octave of both channels together, in dB against the loudest octave (which is 0 dB), from
    the mean power spectrum of Hann-windowed frames that overlap by half. Needs a rate above 32 kHz.
*/
std::vector<double> octaveLevelsDb (Samples left, Samples right, double rate);

} // namespace test
