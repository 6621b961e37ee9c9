#pragma once

namespace vyr
{

enum class TempoMode
{
    host = 0,
    own = 1
};

// In BPM.
inline constexpr int minTempo = 30;
inline constexpr int maxTempo = 320;
inline constexpr int defaultTempo = 120;

} // namespace vyr
