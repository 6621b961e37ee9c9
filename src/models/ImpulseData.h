#pragma once

#include <juce_core/juce_core.h>

#include <span>

namespace juce
{
class AudioFormatManager;
}

namespace vyr
{

/** The two sections of an impulse as the library and the resources hold it.

    That is either a bare audio file, or "KVIR", a byte that tells whether a gain follows (4) or not (less), the gain
    as a little-endian float, and then the audio file.
*/
struct ImpulseData
{
    /** Points into the block. A header that is cut short, or whose gain is not finite, gives no image. */
    static ImpulseData parse (const juce::MemoryBlock&) noexcept;

    /** True for bytes that give no image. No bytes at all stand for no impulse, which is not damage. */
    static bool isDamaged (const juce::MemoryBlock& block) noexcept
    {
        return ! block.isEmpty() && parse (block).audioImage.empty();
    }

    /** Registers the formats that an image may have: WAV, AIFF, FLAC and Ogg Vorbis. Not MP3, whose decoder reads
        past its tables on a damaged frame, and an image may come from anyone. */
    static void registerFormats (juce::AudioFormatManager&);

    std::span<const char> audioImage;

    /** Scales the convolved signal. */
    float gain = 1.0f;
};

} // namespace vyr
