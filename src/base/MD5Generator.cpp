#include "base/MD5Generator.h"

#include <cstring>

namespace cmn
{

namespace
{
constexpr std::uint32_t rotateLeft (std::uint32_t x, int bits) noexcept
{
    return (x << bits) | (x >> (32 - bits));
}

// Per step: the shift, and the constant, which is floor (2^32 x |sin (step + 1)|).
constexpr int shifts[64] { 7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 5,  9,  14, 20, 5,  9,
                           14, 20, 5,  9,  14, 20, 5,  9,  14, 20, 4,  11, 16, 23, 4,  11, 16, 23, 4,  11, 16, 23,
                           4,  11, 16, 23, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21 };

constexpr std::uint32_t sines[64] {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};
} // namespace

void MD5Generator::reset() noexcept
{
    state = { 0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476 };
    totalBytes = 0;
}

void MD5Generator::add (const void* data, size_t numBytes) noexcept
{
    auto* bytes = static_cast<const std::uint8_t*> (data);
    auto held = size_t (totalBytes % 64);
    totalBytes += numBytes;

    if (held > 0)
    {
        const auto taken = std::min (numBytes, 64 - held);
        std::memcpy (pending.data() + held, bytes, taken);
        bytes += taken;
        numBytes -= taken;
        held += taken;

        if (held < 64)
            return;
        processBlock (pending.data());
    }

    for (; numBytes >= 64; bytes += 64, numBytes -= 64)
        processBlock (bytes);

    if (numBytes > 0)
        std::memcpy (pending.data(), bytes, numBytes);
}

MD5Generator::Digest MD5Generator::finish() noexcept
{
    // A one bit, zeros up to 56 bytes into a block, then the message's length in bits, least significant byte first.
    const auto bits = totalBytes * 8;
    const std::uint8_t one = 0x80, zeros[64] {};
    add (&one, 1);
    add (zeros, (120 - size_t (totalBytes % 64)) % 64);

    std::uint8_t length[8];
    for (int i = 0; i < 8; ++i)
        length[i] = std::uint8_t (bits >> (8 * i));
    add (length, 8);

    Digest digest;
    for (size_t i = 0; i < 16; ++i)
        digest[i] = std::uint8_t (state[i / 4] >> (8 * (i % 4)));
    return digest;
}

void MD5Generator::processBlock (const std::uint8_t* block) noexcept
{
    std::uint32_t words[16];
    for (int i = 0; i < 16; ++i)
        words[i] = std::uint32_t (block[4 * i]) | std::uint32_t (block[4 * i + 1]) << 8
                   | std::uint32_t (block[4 * i + 2]) << 16 | std::uint32_t (block[4 * i + 3]) << 24;

    auto [a, b, c, d] = state;

    for (int step = 0; step < 64; ++step)
    {
        std::uint32_t mixed = 0;
        int word = 0;

        switch (step / 16)
        {
            case 0:
                mixed = (b & c) | (~b & d), word = step;
                break;
            case 1:
                mixed = (d & b) | (~d & c), word = (5 * step + 1) % 16;
                break;
            case 2:
                mixed = b ^ c ^ d, word = (3 * step + 5) % 16;
                break;
            default:
                mixed = c ^ (b | ~d), word = (7 * step) % 16;
                break;
        }

        const auto next = b + rotateLeft (a + mixed + sines[step] + words[word], shifts[step]);
        a = d;
        d = c;
        c = b;
        b = next;
    }

    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

juce::String MD5Generator::toHexString (const Digest& digest)
{
    return juce::String::toHexString (digest.data(), (int) digest.size(), 0);
}

} // namespace cmn
