#include "base/TapCounter.h"

namespace cmn
{

namespace
{
constexpr double msPerMinute = 60000.0;
constexpr double minIntervalMs = msPerMinute / TapCounter::maxBpm;
constexpr double maxIntervalMs = msPerMinute / TapCounter::minBpm;
constexpr double timeoutMs = msPerMinute / (TapCounter::minBpm - 1.0);
constexpr double bounceMs = 50.0;
constexpr size_t minIntervals = 4, maxIntervals = 20;
} // namespace

TapCounter::TapCounter (double initialBpm, Clock clockToUse)
    : clock (std::move (clockToUse)),
      lastTapTime (clock()),
      bpm (initialBpm)
{
}

void TapCounter::reset (double newBpm)
{
    intervals.clear();
    bpm = newBpm;
    lastTapTime = clock();
}

bool TapCounter::isTimedOut() const
{
    return clock() - lastTapTime > timeoutMs;
}

double TapCounter::tap()
{
    const auto now = clock();

    if (const auto interval = now - std::exchange (lastTapTime, now); interval > bounceMs && interval < timeoutMs)
        intervals.push_back (interval);

    if (intervals.size() >= minIntervals)
        bpm = std::clamp (getMeanTempo().value_or (bpm), minBpm, maxBpm);

    if (intervals.size() > maxIntervals)
        intervals.pop_front();

    return bpm;
}

std::optional<double> TapCounter::getMeanTempo() const
{
    double sum = 0.0;
    int count = 0;

    for (const auto interval : intervals)
    {
        if (interval >= minIntervalMs && interval <= maxIntervalMs)
        {
            sum += msPerMinute / interval;
            ++count;
        }
    }

    return count > 0 ? std::optional (sum / count) : std::nullopt;
}

} // namespace cmn
