#pragma once

#include <atomic>
#include <bit>
#include <cstdint>

namespace vyr
{

/** A level's gain, which the screens and the host set, and which a MIDI controller's values reach too, each with the
    count that it got in HostKnobs: a value whose count is no newer than that of the last one taken comes late and is
    dropped, so that both the audio thread and the message thread may pass a controller's values on, in either order.
    Any thread; never locks or allocates. */
class LevelControl
{
public:
    explicit LevelControl (float gain) noexcept : packed (pack (gain, 0)) {}

    float get() const noexcept { return getGain (packed.load (std::memory_order_acquire)); }

    /** Keeps the count of the controller's last value. */
    void set (float gain) noexcept
    {
        auto old = packed.load (std::memory_order_relaxed);
        while (! packed.compare_exchange_weak (old, pack (gain, getCount (old)), std::memory_order_acq_rel))
        {
        }
    }

    /** A controller's value, with its count. */
    void take (float gain, std::uint32_t count) noexcept
    {
        auto old = packed.load (std::memory_order_relaxed);

        // Counts wrap around; one ahead by less than half their range is newer.
        while (static_cast<std::int32_t> (count - getCount (old)) > 0
               && ! packed.compare_exchange_weak (old, pack (gain, count), std::memory_order_acq_rel))
        {
        }
    }

private:
    static std::uint64_t pack (float gain, std::uint32_t count) noexcept
    {
        return (static_cast<std::uint64_t> (count) << 32) | std::bit_cast<std::uint32_t> (gain);
    }

    static float getGain (std::uint64_t value) noexcept
    {
        return std::bit_cast<float> (static_cast<std::uint32_t> (value & 0xffffffffu));
    }

    static std::uint32_t getCount (std::uint64_t value) noexcept { return static_cast<std::uint32_t> (value >> 32); }

    std::atomic<std::uint64_t> packed;
};

} // namespace vyr
