#pragma once

#include <juce_core/juce_core.h>

namespace cmn
{

/** Reads the resources embedded in the deliverable. Ids come from the generated "res/" headers.

    Any thread. Nothing is cached: whoever needs a compressed entry often keeps the result.
*/
class BinResManager
{
public:
    BinResManager() = delete;

    /** The content's length in bytes; -1 for an invalid id. */
    static int getDataSize (int id) noexcept;

    /** Equal to the data size when the entry is stored as it is, as images always are; -1 for an invalid id. */
    static int getStoredSize (int id) noexcept;

    /** Valid for the life of the process; null for an invalid id. */
    static const void* getStoredData (int id) noexcept;

    /** Copies or inflates the content into the block. An invalid id gives false and leaves the block alone. */
    static bool getResource (int id, juce::MemoryBlock& out);
};

} // namespace cmn
