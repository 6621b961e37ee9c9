#pragma once

#include <vector>

/** Test signals with known answers. Lengths are in samples, amplitudes are linear peak values, and
    the same arguments give the same samples every time.
*/
namespace test
{

using Signal = std::vector<float>;

/** The rate at which the engine runs its models. */
inline constexpr double defaultRate = 44100.0;

Signal silence (int length);

/** A single 1.0 in silence. */
Signal impulse (int length, int position = 0);

/** Starts at phase 0. */
Signal sine (double frequency, float amplitude, int length, double rate = defaultRate);

/** White, evenly distributed between -amplitude and amplitude. */
Signal noise (float amplitude, int length, unsigned seed = 1);

/** A sine that spends the same time in every octave. */
Signal sweep (double fromFrequency, double toFrequency, float amplitude, int length, double rate = defaultRate);

/** A string picked near the bridge and heard through a pickup. Its partials are exact harmonics, the
    second louder than the first, and the high ones die first.
*/
Signal pluck (double frequency, float amplitude, int length, double rate = defaultRate);

/** An open E major chord, strummed downwards with 12 ms between the strings. */
Signal strum (float amplitude, int length, double rate = defaultRate);

} // namespace test
