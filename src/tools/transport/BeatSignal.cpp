#include "tools/transport/BeatSignal.h"

#include <chrono>
#include <thread>

namespace vyr
{

bool BeatSignal::waitForBeatAfter (Count seen, int timeoutMilliseconds) const
{
    using Clock = std::chrono::steady_clock;
    constexpr auto step = std::chrono::microseconds (500);
    const auto until = Clock::now() + std::chrono::milliseconds (std::max (0, timeoutMilliseconds));

    for (;;)
    {
        if (getCount() != seen)
            return true;
        if (Clock::now() >= until)
            return false;
        std::this_thread::sleep_for (step);
    }
}

} // namespace vyr
