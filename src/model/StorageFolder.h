#pragma once

#include <juce_core/juce_core.h>

namespace vyr
{

/** Makes sure that a folder of ours exists, in place of a plain file if need be. A failure shows at the first write. */
inline juce::File createStorageFolder (const juce::File& folder)
{
    if (folder.existsAsFile())
        folder.deleteFile();

    folder.createDirectory();
    return folder;
}

} // namespace vyr
