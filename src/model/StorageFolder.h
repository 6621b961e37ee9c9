#pragma once

#include "platform/FileReplacement.h"

namespace vyr
{

/** Makes sure that a folder of ours exists, in place of a plain file if need be, and clears it of what saves cut off
    by a kill have left. A failure shows at the first write. */
inline juce::File createStorageFolder (const juce::File& folder)
{
    if (folder.existsAsFile())
        folder.deleteFile();

    folder.createDirectory();
    platform::removeAbandonedWrites (folder);
    return folder;
}

} // namespace vyr
