#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace vyr
{

/** The newest value that the host has given each of the plug-in's knobs, and how many it has given, so that a reader
    can tell whether it has heard the newest. Any thread; never locks or allocates.
*/
class HostKnobs
{
public:
    static constexpr int numKnobs = 16;

    using Counts = std::array<std::uint32_t, numKnobs>;

    struct Reading
    {
        std::uint32_t count;
        float value;
    };

    /** A knob outside 0..15 is ignored. */
    void store (int knob, float value) noexcept
    {
        if (knob < 0 || knob >= numKnobs)
            return;

        auto& slot = slots[static_cast<size_t> (knob)];
        slot.value.store (value, std::memory_order_relaxed);
        slot.count.fetch_add (1, std::memory_order_release);
    }

    /** The value is at least as new as the count. */
    Reading read (int knob) const noexcept
    {
        if (knob < 0 || knob >= numKnobs)
            return { 0, 0.0f };

        const auto& slot = slots[static_cast<size_t> (knob)];
        const auto count = slot.count.load (std::memory_order_acquire);
        return { count, slot.value.load (std::memory_order_relaxed) };
    }

private:
    struct Slot
    {
        std::atomic<float> value { 0.0f };
        std::atomic<std::uint32_t> count { 0 };
    };

    std::array<Slot, numKnobs> slots;
};

} // namespace vyr
