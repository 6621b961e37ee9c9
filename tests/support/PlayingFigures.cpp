#include "support/PlayingFigures.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace test
{
namespace
{
double toPower (double decibels)
{
    return std::pow (10.0, decibels / 10.0);
}

size_t windowLength (double rate)
{
    return static_cast<size_t> (std::lround (windowSeconds * rate));
}
} // namespace

Signal hiss (double levelDb, int length, unsigned seed)
{
    // Gaussian, as the thermal noise of a coil and its cable is, by Box and Muller's transform: the standard fixes
    // the generator's output but not a distribution's, so the same seed gives the same samples everywhere.
    std::mt19937 random (seed);
    const auto uniform = [&] { return (static_cast<double> (random()) + 1.0) / (std::mt19937::max() + 2.0); };
    const auto sigma = std::pow (10.0, levelDb / 20.0);
    Signal samples (static_cast<size_t> (length));

    for (size_t i = 0; i < samples.size(); i += 2)
    {
        const auto radius = sigma * std::sqrt (-2.0 * std::log (uniform()));
        const auto angle = 2.0 * std::numbers::pi * uniform();
        samples[i] = static_cast<float> (radius * std::cos (angle));

        if (i + 1 < samples.size())
            samples[i + 1] = static_cast<float> (radius * std::sin (angle));
    }

    return samples;
}

double levelDb (Samples left, Samples right, size_t start, size_t length)
{
    const auto of = [&] (Samples channel) { return toPower (rmsDb (channel.subspan (start, length))); };
    return 10.0 * std::log10 ((of (left) + of (right)) / 2.0 + 1.0e-30);
}

std::vector<double> windowLevelsDb (Samples left, Samples right, double rate)
{
    const auto length = windowLength (rate);
    std::vector<double> levels;

    for (size_t start = 0; start + length <= left.size(); start += length)
        levels.push_back (levelDb (left, right, start, length));

    return levels;
}

int findOutputDied (Samples left, Samples right, int from, double playingDb, double rate)
{
    const auto levels = windowLevelsDb (left, right, rate);
    const auto quiet = std::max (diedDb, playingDb - diedUnderPlayingDb);
    const auto last = std::find_if (levels.rbegin(), levels.rend(), [=] (double level) { return level >= quiet; });
    const auto died = static_cast<size_t> (levels.rend() - last);

    if (died == levels.size())
        return -1;

    const auto length = windowLength (rate);
    return static_cast<int> (std::max (died, (static_cast<size_t> (from) + length - 1) / length) * length);
}

Shortfall shortfallOfPlaying (Samples dry, const Take& clean, const Take& bypassed, const Take& take, size_t length,
                              double rate)
{
    const auto levels = [=] (Samples left, Samples right)
    {
        const auto first = [=] (Samples channel) { return channel.first (std::min (length, channel.size())); };
        return windowLevelsDb (first (left), first (right), rate);
    };
    const auto playing = levels (dry, dry), withoutNoise = levels (clean.left, clean.right),
               withNoise = levels (bypassed.left, bypassed.right), reduced = levels (take.left, take.right);
    Shortfall shortfall { 0.0, 0.0, 0 };

    for (size_t window = 0;
         window < std::min ({ playing.size(), withoutNoise.size(), withNoise.size(), reduced.size() }); ++window)
        if (playing[window] >= playingFloorDb)
        {
            const auto fall = std::max (0.0, std::min (withoutNoise[window], withNoise[window]) - reduced[window]);
            shortfall.meanDb += fall;
            shortfall.worstDb = std::max (shortfall.worstDb, fall);
            ++shortfall.windows;
        }

    shortfall.meanDb /= std::max (shortfall.windows, 1);
    return shortfall;
}

PlayingFigures measurePlaying (Samples left, Samples right, int lastNoteDied, double rate, int outputDied)
{
    const auto played = static_cast<size_t> (lastNoteDied);
    const auto octaves = octaveLevelsDb (left.first (played), right.first (played), rate);

    return { integratedLoudness (left.first (played), right.first (played), rate),
             levelDb (left, right, 0, played),
             octaves[numOctaves - 2],
             octaves[numOctaves - 1],
             peakDb (left),
             peakDb (right),
             levelDb (left, right,
                      static_cast<size_t> (outputDied < 0 ? lastNoteDied : outputDied)
                          + static_cast<size_t> (gapDelaySeconds * rate),
                      static_cast<size_t> (gapSeconds * rate)) };
}

} // namespace test
