#include "support/PlayingFigures.h"

#include <cmath>

namespace test
{
namespace
{
double toPower (double decibels)
{
    return std::pow (10.0, decibels / 10.0);
}

double levelDb (Samples left, Samples right, size_t start, size_t length)
{
    const auto of = [&] (Samples channel) { return toPower (rmsDb (channel.subspan (start, length))); };
    return 10.0 * std::log10 ((of (left) + of (right)) / 2.0 + 1.0e-30);
}
} // namespace

Signal hiss (double levelDb, int length, unsigned seed)
{
    // Evenly distributed noise has an RMS level of its amplitude over the root of three.
    return noise (static_cast<float> (std::sqrt (3.0) * std::pow (10.0, levelDb / 20.0)), length, seed);
}

PlayingFigures measurePlaying (Samples left, Samples right, int lastNoteDied, double rate)
{
    const auto played = static_cast<size_t> (lastNoteDied);
    const auto octaves = octaveLevelsDb (left.first (played), right.first (played), rate);

    return { integratedLoudness (left.first (played), right.first (played), rate),
             levelDb (left, right, 0, played),
             octaves[numOctaves - 2],
             octaves[numOctaves - 1],
             peakDb (left),
             peakDb (right),
             levelDb (left, right, played + static_cast<size_t> (gapDelaySeconds * rate),
                      static_cast<size_t> (gapSeconds * rate)) };
}

double addedLevelDb (double withDb, double withoutDb)
{
    const auto added = toPower (withDb) - toPower (withoutDb);
    return added > 0.0 ? 10.0 * std::log10 (added) : silenceDb;
}

} // namespace test
