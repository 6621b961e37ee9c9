#pragma once

#include "support/Signals.h"

#include <span>

/** Measurements of audio, in double precision and independent of the code under test.
    Levels are in dB relative to 1.0, and never below silenceDb. A NaN in a signal gives a NaN, which
    fails every comparison.
*/
namespace test
{

using Samples = std::span<const float>;

inline constexpr double silenceDb = -300.0;

double toDb (double gain);

/** What is left once the start, where a filter is still settling, has been dropped. */
Samples skip (Samples, int count);

double rmsDb (Samples);
double peakDb (Samples);
bool allFinite (Samples);

/** The largest jump between neighbouring samples: how a click shows. */
double largestStep (Samples);

/** Infinite when the lengths differ. */
double largestDifference (Samples, Samples);

/** Of two equally long signals: 1 if they have the same shape, -1 if opposite, near 0 if unrelated. */
double correlation (Samples, Samples);

/** The amplitude of one sinusoid: 0 dB for a full-scale sine. Other partials must lie at least
    8 x rate / length hertz away.
*/
double levelAtDb (Samples, double frequency, double rate = defaultRate);

/** Amplitudes from 0 Hz to half the rate in equal steps, on the scale of levelAtDb. Covers the last
    samples, as many as the largest power of two that fits.
*/
std::vector<double> spectrumDb (Samples);

/** Total harmonic distortion: harmonics 2 to 20 together, relative to the fundamental. */
double thdDb (Samples, double fundamental, double rate = defaultRate);

/** Everything but one steady sine (distortion, noise, clicks), relative to that sine. */
double residualDb (Samples, double frequency, double rate = defaultRate);

/** Everything below a frequency that is no harmonic (aliases, noise), relative to the fundamental. */
double nonHarmonicDb (Samples, double fundamental, double below, double rate = defaultRate);

/** Everything that is no harmonic of the fundamental (aliases, noise), over the whole band, relative to the harmonics
    together. */
double offHarmonicDb (Samples, double fundamental, double rate = defaultRate);

/** The energy further than distance hertz from a tone, against all of it, over frames of a few thousand samples
    that cover the whole signal alike: how much a change that the tone goes through spreads it. */
double offToneDb (Samples, double frequency, double distance, double rate = defaultRate);

/** The same for a tone that a model distorts: the energy further than distance hertz from every multiple of the
    fundamental, 0 Hz with them, where the spread of a change shows between the harmonics and the offset that the model
    makes itself. */
double offHarmonicsDb (Samples, double fundamental, double distance, double rate = defaultRate);

/** Lengths from 1 to longest that add up to total; short ones are as likely as long ones. */
std::vector<int> randomBlockLengths (int total, int longest, unsigned seed = 1);

/** Runs process (float* samples, int count) in place over consecutive blocks of a copy of the signal. */
template <typename Process>
Signal processInBlocks (Signal signal, const std::vector<int>& blockLengths, Process&& process)
{
    auto* block = signal.data();

    for (const auto length : blockLengths)
    {
        process (block, length);
        block += length;
    }

    return signal;
}

/** The same, in blocks of random lengths. */
template <typename Process>
Signal processInRandomBlocks (Signal signal, int longest, Process&& process)
{
    const auto lengths = randomBlockLengths (static_cast<int> (signal.size()), longest);
    return processInBlocks (std::move (signal), lengths, process);
}

} // namespace test
