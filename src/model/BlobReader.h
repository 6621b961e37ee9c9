#pragma once

#include <juce_core/juce_core.h>

#include <span>

namespace vyr
{

/** Reads little-endian fields from bytes that cannot be trusted. It never reads or allocates beyond them: a number
    that is cut off reads as 0, and a text or a run of bytes ends where the data does. */
class BlobReader
{
public:
    explicit BlobReader (std::span<const std::uint8_t> data) noexcept : rest (data) {}

    size_t getNumBytesLeft() const noexcept { return rest.size(); }
    bool isExhausted() const noexcept { return rest.empty(); }

    std::uint8_t readByte() noexcept;
    std::int32_t readInt() noexcept;
    std::int64_t readInt64() noexcept;
    float readFloat() noexcept;
    double readDouble() noexcept;

    /** A zero-terminated text. One that is not valid UTF-8 in its shortest form is taken as Latin-1. */
    juce::String readString();

    std::span<const std::uint8_t> readBytes (size_t size) noexcept;

    /** An int32 size and that many bytes. A negative size gives none. */
    std::span<const std::uint8_t> readSizedBytes() noexcept;

    /** Reads an int32 count and calls readItem (index) that often, but only while there are bytes left. */
    template <typename ReadItem>
    void readList (ReadItem readItem)
    {
        const auto count = readInt();

        for (int index = 0; index < count && ! isExhausted(); ++index)
            readItem (index);
    }

    /** Gives up on damaged data, as if it ended here. */
    void skipToEnd() noexcept { rest = {}; }

private:
    std::uint64_t readBits (size_t size) noexcept;

    std::span<const std::uint8_t> rest;
};

} // namespace vyr
