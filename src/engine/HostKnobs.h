#pragma once

#include "engine/MidiCommands.h"

#include <array>
#include <atomic>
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

        auto& entry = slots[static_cast<size_t> (slot)];
        entry.value.store (value, std::memory_order_relaxed);
        return entry.count.fetch_add (1, std::memory_order_release) + 1;
    }

    /** The value is at least as new as the count. */
    Reading read (int slot) const noexcept
    {
        if (slot < 0 || slot >= numSlots)
            return { 0, 0.0f };

        const auto& entry = slots[static_cast<size_t> (slot)];
        const auto count = entry.count.load (std::memory_order_acquire);
        return { count, entry.value.load (std::memory_order_relaxed) };
    }

private:
    struct Slot
    {
        std::atomic<float> value { 0.0f };
        std::atomic<std::uint32_t> count { 0 };
    };

    std::array<Slot, numSlots> slots;
};

} // namespace vyr
