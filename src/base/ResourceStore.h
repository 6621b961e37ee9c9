#pragma once

#include <cstdint>
#include <span>

namespace cmn
{

/** The tables of one deliverable's embedded resources, generated from resources/manifest.txt. */
struct ResourceStore
{
    struct Entry
    {
        std::int32_t offset;     ///< Into bytes.
        std::int32_t dataSize;   ///< -1 for a retired id.
        std::int32_t storedSize; ///< Differs from dataSize when the bytes are a zlib stream.
    };

    const unsigned char* bytes;
    std::span<const Entry> entries;    ///< The first has id 1.
    std::span<const std::int16_t> ids; ///< This store's id for each id of the manifest; 0 for what it leaves out.
};

/** The store that the program or plug-in was linked with. */
extern const ResourceStore linkedResourceStore;

} // namespace cmn
