#include "base/BinResManager.h"

#include "base/ResourceStore.h"

namespace cmn
{

namespace
{
ResourceStore::Entry findEntry (int id) noexcept
{
    constexpr ResourceStore::Entry invalid { 0, -1, -1 };
    const auto& entries = linkedResourceStore.entries;

    return id >= 1 && id <= std::ssize (entries) ? entries[(size_t) id - 1] : invalid;
}
} // namespace

int BinResManager::getDataSize (int id) noexcept
{
    return findEntry (id).dataSize;
}

int BinResManager::getStoredSize (int id) noexcept
{
    return findEntry (id).storedSize;
}

const void* BinResManager::getStoredData (int id) noexcept
{
    const auto entry = findEntry (id);
    return entry.dataSize < 0 ? nullptr : linkedResourceStore.bytes + entry.offset;
}

bool BinResManager::getResource (int id, juce::MemoryBlock& out)
{
    const auto entry = findEntry (id);

    if (entry.dataSize < 0)
        return false;

    out.setSize ((size_t) entry.dataSize);

    if (entry.dataSize == 0)
        return true;

    juce::MemoryInputStream stored (getStoredData (id), (size_t) entry.storedSize, false);

    if (entry.storedSize == entry.dataSize)
        return stored.read (out.getData(), entry.dataSize) == entry.dataSize;

    juce::GZIPDecompressorInputStream inflated (&stored, false, juce::GZIPDecompressorInputStream::zlibFormat,
                                                entry.dataSize);
    return inflated.read (out.getData(), entry.dataSize) == entry.dataSize;
}

} // namespace cmn
