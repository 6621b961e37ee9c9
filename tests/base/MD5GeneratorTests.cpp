#include "base/MD5Generator.h"

#include <gtest/gtest.h>

namespace cmn
{
namespace
{

juce::String digestOf (const std::string& message)
{
    MD5Generator generator;
    generator.add (message.data(), message.size());
    return MD5Generator::toHexString (generator.finish());
}

TEST (MD5Generator, GivesTheStandardsDigests)
{
    // The test suite of RFC 1321, and a message that ends on a block's boundary.
    const std::pair<std::string, const char*> cases[] {
        { "", "d41d8cd98f00b204e9800998ecf8427e" },
        { "a", "0cc175b9c0f1b6a831c399e269772661" },
        { "abc", "900150983cd24fb0d6963f7d28e17f72" },
        { "message digest", "f96b697d7cb7938d525a2f31aaf161d0" },
        { "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b" },
        { "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f" },
        { "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
          "57edf4a22be3c955ac49da2e2107b67a" },
        { std::string (64, 'a'), "014842d480b571495a4a0363793f7367" },
    };

    for (const auto& [message, digest] : cases)
        EXPECT_EQ (digestOf (message), digest) << '"' << message << '"';
}

TEST (MD5Generator, TakesItsBytesInPiecesOfAnySizeAndStartsAgainAfterAReset)
{
    // A million times "a", in random pieces of up to three blocks.
    MD5Generator generator;
    generator.add ("stale", 5);
    generator.reset();

    const std::string as (200, 'a');
    juce::Random random (5);
    for (int left = 1000000; left > 0;)
    {
        const int piece = std::min (left, random.nextInt (193));
        generator.add (as.data(), (size_t) piece);
        left -= piece;
    }

    EXPECT_EQ (MD5Generator::toHexString (generator.finish()), "7707d6ae4e027c70eea2a935c2296f21");
}

} // namespace
} // namespace cmn
