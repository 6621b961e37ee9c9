#include "base/StringEncryptor.h"

#include <algorithm>

namespace cmn
{

namespace
{
constexpr size_t wordSize = 4, blockSize = 2 * wordSize;
constexpr int digitsPerBlock = 2 * blockSize;

template <typename Cipher>
juce::MemoryBlock transformBlocks (const juce::MemoryBlock& input, Cipher&& transform)
{
    juce::MemoryOutputStream output;

    for (auto* block = input.begin(); block < input.end(); block += blockSize)
    {
        auto left = juce::ByteOrder::littleEndianInt (block);
        auto right = juce::ByteOrder::littleEndianInt (block + wordSize);
        transform (left, right);

        output.writeInt ((int) left);
        output.writeInt ((int) right);
    }

    return output.getMemoryBlock();
}
} // namespace

// The cipher cannot be keyed with nothing, so an empty key counts as one zero byte.
StringEncryptor::StringEncryptor (const juce::String& key)
    : cipher (key.toRawUTF8(), std::max ((int) key.getNumBytesAsUTF8(), 1))
{
}

juce::String StringEncryptor::encryptToHex (const juce::String& text) const
{
    juce::MemoryBlock plain (text.toRawUTF8(), text.getNumBytesAsUTF8());
    plain.setSize ((plain.getSize() + blockSize - 1) / blockSize * blockSize, true);

    const auto secret = transformBlocks (plain, [this] (auto& left, auto& right) { cipher.encrypt (left, right); });
    return juce::String::toHexString (secret.getData(), (int) secret.getSize(), 0);
}

juce::String StringEncryptor::decryptFromHex (const juce::String& hex) const
{
    if (hex.length() % digitsPerBlock != 0)
        return {};

    juce::MemoryBlock secret ((size_t) hex.length() / 2);

    for (int i = 0; i < (int) secret.getSize(); ++i)
        secret[i] = (char) hex.substring (2 * i, 2 * i + 2).getHexValue32();

    const auto plain = transformBlocks (secret, [this] (auto& left, auto& right) { cipher.decrypt (left, right); });

    // The text ends at the first of the zeros that fill its last block. The bytes are UTF-8 as they stand, so a
    // text that begins like a byte-order mark keeps its first bytes.
    const auto* bytes = static_cast<const char*> (plain.getData());
    const auto length = std::find (bytes, bytes + plain.getSize(), '\0') - bytes;
    return juce::String::fromUTF8 (bytes, (int) length);
}

} // namespace cmn
