#pragma once

#include <juce_core/juce_core.h>

#include <bit>
#include <optional>
#include <span>

namespace vyr
{

/** An impulse as the library and presets hold it: an audio file's bytes, with or without a header in front.

    The header is "KVIR", a byte that gives the size of what follows it, and a float32 gain if that size is 4 or more.
*/
struct StoredImpulse
{
    static constexpr std::string_view magic = "KVIR";

    /** Nothing if the gain is cut off or not finite. The result points into the bytes. */
    static std::optional<StoredImpulse> parse (const juce::MemoryBlock& bytes) noexcept
    {
        const std::span all (bytes.begin(), bytes.getSize());

        if (all.size() <= magic.size() || ! std::ranges::equal (all.first (magic.size()), magic))
            return StoredImpulse { all };

        const auto rest = all.subspan (magic.size() + 1);

        if (static_cast<std::uint8_t> (all[magic.size()]) < sizeof (float))
            return StoredImpulse { rest };

        if (rest.size() < sizeof (float))
            return std::nullopt;

        const auto storedGain = std::bit_cast<float> (juce::ByteOrder::littleEndianInt (rest.data()));
        return std::isfinite (storedGain) ? std::optional (StoredImpulse { rest.subspan (sizeof (float)), storedGain })
                                          : std::nullopt;
    }

    std::span<const char> audioFile;

    /** The factor for the convolved signal. */
    float gain = 1.0f;
};

} // namespace vyr
