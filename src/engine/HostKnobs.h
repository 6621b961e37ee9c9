#pragma once

#include "engine/MidiCommands.h"

#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <optional>

namespace vyr
{

/** The newest value that the host has given each of the plug-in's knobs, and a MIDI controller each Control, pedal
    and level, and how many each has been given, so that a reader can tell whether it has heard the newest. Any
    thread; never locks or allocates.

    A slot is a knob, 0..15, or one of the controllers' slots after them.
*/
class HostKnobs
{
public:
    static constexpr int numKnobs = 16;

    /** Control 1 to 8, the volume and the wah pedal, then the input and the output level, whose values are
        positions from 0 to 1. */
    static constexpr int firstControlSlot = numKnobs, volumePedalSlot = firstControlSlot + numControls,
                         wahPedalSlot = volumePedalSlot + 1, inputLevelSlot = wahPedalSlot + 1,
                         outputLevelSlot = inputLevelSlot + 1, numSlots = outputLevelSlot + 1;

    using Counts = std::array<std::uint32_t, numSlots>;

    struct Reading
    {
        std::uint32_t count;
        float value;
    };

    /** The slot of the command's value, if it has one. */
    static constexpr std::optional<int> findSlot (int commandId) noexcept
    {
        if (commandId >= MidiCommand::firstControl && commandId <= MidiCommand::lastControl)
            return firstControlSlot + commandId - MidiCommand::firstControl;

        if (commandId == MidiCommand::volumePedal)
            return volumePedalSlot;

        if (commandId == MidiCommand::wahPedal)
            return wahPedalSlot;

        if (commandId == MidiCommand::inputLevel)
            return inputLevelSlot;

        if (commandId == MidiCommand::outputLevel)
            return outputLevelSlot;

        return std::nullopt;
    }

    /** Returns the slot's count with this value. A slot outside is ignored, and gives 0. */
    std::uint32_t store (int slot, float value) noexcept
    {
        if (slot < 0 || slot >= numSlots)
            return 0;

        // Value and count change together, so that a reader never sees a value newer than its count, whichever
        // threads store.
        auto& packed = slots[static_cast<size_t> (slot)];
        auto old = packed.load (std::memory_order_relaxed);
        std::uint32_t count = 0;

        do
            count = getCount (old) + 1;
        while (! packed.compare_exchange_weak (old, pack (value, count), std::memory_order_release,
                                               std::memory_order_relaxed));

        return count;
    }

    /** The value is the one stored with the count. */
    Reading read (int slot) const noexcept
    {
        if (slot < 0 || slot >= numSlots)
            return { 0, 0.0f };

        const auto packed = slots[static_cast<size_t> (slot)].load (std::memory_order_acquire);
        return { getCount (packed), getValue (packed) };
    }

private:
    static std::uint64_t pack (float value, std::uint32_t count) noexcept
    {
        return (static_cast<std::uint64_t> (count) << 32) | std::bit_cast<std::uint32_t> (value);
    }

    static float getValue (std::uint64_t packed) noexcept
    {
        return std::bit_cast<float> (static_cast<std::uint32_t> (packed & 0xffffffffu));
    }

    static std::uint32_t getCount (std::uint64_t packed) noexcept { return static_cast<std::uint32_t> (packed >> 32); }

    /** A value and its count: the count in the high half. */
    std::array<std::atomic<std::uint64_t>, numSlots> slots {};
};

} // namespace vyr
