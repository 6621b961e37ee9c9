#pragma once

#include <cstdint>

namespace vyr
{

/** Says what changed in the current preset or around it: any combination of the ChangeFlag bits. A word of 0 is
    never sent to a listener. */
using ChangeFlags = std::uint32_t;

namespace ChangeFlag
{

/** A cell was selected, and its preset became the edit copy as a whole. */
inline constexpr ChangeFlags cellSelected = 0x001;

/** The number or types of effects, branches or parameters changed, or the edit copy came or went. */
inline constexpr ChangeFlags structure = 0x002;

inline constexpr ChangeFlags onOff = 0x004;

/** A parameter's step or data block. */
inline constexpr ChangeFlags value = 0x010;

inline constexpr ChangeFlags chainSelection = 0x020;
inline constexpr ChangeFlags name = 0x040;
inline constexpr ChangeFlags description = 0x080;

/** The tempo or the tempo mode. */
inline constexpr ChangeFlags tempo = 0x100;

/** The tuner was shown or hidden. */
inline constexpr ChangeFlags tuner = 0x200;

inline constexpr ChangeFlags assignments = 0x400;

/** The look of the chain: a splitter's first branch bypassed or its layout changed. */
inline constexpr ChangeFlags chainAppearance = 0x800;
inline constexpr ChangeFlags everything = 0xFFFFFFFF;

} // namespace ChangeFlag
} // namespace vyr
