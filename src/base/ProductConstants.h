#pragma once

#include <array>

namespace vyr
{

/** By semitones above A. The last entry stands for no note. */
inline constexpr std::array noteNames { "A", "A#", "B", "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "" };

/** Names the undo steps that only select a preset, and so leave nothing to save. */
inline constexpr auto selectionChangeActionId = "chg_sel_act";

} // namespace vyr
