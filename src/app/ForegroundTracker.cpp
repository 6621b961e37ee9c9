#include "app/ForegroundTracker.h"

namespace cmn
{

namespace
{
constexpr int pollIntervalMs = 50;
constexpr int settlingTimeMs = 150;
} // namespace

ForegroundTracker::ForegroundTracker (std::function<bool()> sample, std::function<void (bool)> reportChange)
    : isInForeground (std::move (sample)),
      report (std::move (reportChange))
{
    startTimer (pollIntervalMs);
}

void ForegroundTracker::poll()
{
    if (isInForeground() == reportedForeground)
    {
        pollsSinceChange = 0;
    }
    else if (pollsSinceChange++ * pollIntervalMs >= settlingTimeMs)
    {
        pollsSinceChange = 0;
        reportedForeground = ! reportedForeground;
        report (reportedForeground);
    }
}

} // namespace cmn
