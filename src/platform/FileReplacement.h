#pragma once

#include <juce_core/juce_core.h>

namespace platform
{

/** Makes the bytes the whole content of a file, or leaves the file as it was and tells the system's reason.

    The bytes go to a hidden sibling, which is flushed to the disk and then renamed, so a reader or a crash finds the
    old content or the new and nothing in between. An existing file keeps its permissions, a symbolic link is followed
    and a write-protected file is refused. The folder must exist. A failure is logged with the file's path. Any thread
    but the audio thread.
*/
juce::Result replaceFileContent (const juce::File& file, const void* data, size_t numBytes);

/** Deletes the hidden siblings in the folder that a write cut off by a kill or a crash has left. Such a sibling may
    hold a whole new content, but never replaces the file: nothing says that its write was finished and checked. A
    write under way, in this process or another, holds a lock on its sibling and is left alone, and so is a sibling
    younger than a minute, which a write may have created but not yet locked. */
void removeAbandonedWrites (const juce::File& folder);

/** Swaps the names of two files in one folder, either of which may be missing. Nothing is copied, so this works on a
    full disk. A failure changes neither. */
bool exchangeFiles (const juce::File& first, const juce::File& second);

} // namespace platform
