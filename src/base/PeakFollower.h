#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <span>

namespace cmn
{

/** What a meter shows for one channel: the peak with instant attack and a slow release, and a clip light that holds. */
class PeakFollower
{
public:
    using Clock = std::chrono::steady_clock;

    void process (std::span<const float> window, Clock::time_point now) noexcept
    {
        for (const auto sample : window)
        {
            const double peak = std::min (std::abs (sample), ceiling);
            level = peak > level ? peak : (level > floor ? level * releasePerSample : 0.0);
        }

        if (level > 1.0)
            clipTime = now;

        clip = level > 1.0 || (clip && now - clipTime <= clipHold);
    }

    double getLevel() const noexcept { return level; }
    bool isClipping() const noexcept { return clip; }

private:
    static constexpr float ceiling = 1.1f, floor = 0.001f;
    static constexpr float releasePerSample = 0.999915f; // 20 dB in 0.61 s at 44.1 kHz
    static constexpr std::chrono::milliseconds clipHold { 2000 };

    double level = 0.0;
    bool clip = false;
    Clock::time_point clipTime;
};

} // namespace cmn
