#include "model/BlobReader.h"

#include "base/StringUtils.h"

#include <bit>

namespace vyr
{

std::span<const std::uint8_t> BlobReader::readBytes (size_t size) noexcept
{
    const auto taken = rest.first (std::min (size, rest.size()));
    rest = rest.subspan (taken.size());
    return taken;
}

std::uint64_t BlobReader::readBits (size_t size) noexcept
{
    const auto bytes = readBytes (size);
    std::uint64_t bits = 0;

    if (bytes.size() == size)
        for (size_t i = 0; i < size; ++i)
            bits |= std::uint64_t { bytes[i] } << (CHAR_BIT * i);

    return bits;
}

std::uint8_t BlobReader::readByte() noexcept
{
    return static_cast<std::uint8_t> (readBits (1));
}

std::int32_t BlobReader::readInt() noexcept
{
    return static_cast<std::int32_t> (readBits (sizeof (std::int32_t)));
}

std::int64_t BlobReader::readInt64() noexcept
{
    return static_cast<std::int64_t> (readBits (sizeof (std::int64_t)));
}

float BlobReader::readFloat() noexcept
{
    return std::bit_cast<float> (readInt());
}

double BlobReader::readDouble() noexcept
{
    return std::bit_cast<double> (readBits (sizeof (double)));
}

juce::String BlobReader::readString()
{
    const auto bytes = readBytes (static_cast<size_t> (std::ranges::find (rest, 0) - rest.begin()));
    readByte();

    const std::string text (bytes.begin(), bytes.end());

    // An overlong form, written out again, would lose its terminating zero and run into the next field.
    if (cmn::StringUtils::isPlainUtf8 (text))
        return juce::String::fromUTF8 (text.c_str());

    return std::wstring (bytes.begin(), bytes.end()).c_str();
}

std::span<const std::uint8_t> BlobReader::readSizedBytes() noexcept
{
    return readBytes (static_cast<size_t> (std::max (readInt(), 0)));
}

} // namespace vyr
