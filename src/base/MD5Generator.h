#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>

namespace cmn
{

/** The MD5 message digest of RFC 1321, taken incrementally: bytes are added as they are produced, in any pieces, and
    only a 64-byte block of them is held. One thread at a time.
*/
class MD5Generator
{
public:
    using Digest = std::array<std::uint8_t, 16>;

    MD5Generator() noexcept { reset(); }
    virtual ~MD5Generator() = default;

    /** Back to the digest of no bytes at all. */
    void reset() noexcept;

    void add (const void* data, size_t numBytes) noexcept;

    /** Pads the message, appends its length in bits and gives the digest; reset before adding again. */
    Digest finish() noexcept;

    /** 32 lower-case hexadecimal digits, two a byte in the digest's order. */
    static juce::String toHexString (const Digest&);

private:
    void processBlock (const std::uint8_t* block) noexcept;

    std::array<std::uint32_t, 4> state {};
    std::array<std::uint8_t, 64> pending {};
    std::uint64_t totalBytes = 0;
};

} // namespace cmn
