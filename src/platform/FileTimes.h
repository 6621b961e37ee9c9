#pragma once

#include <juce_core/juce_core.h>

#include <chrono>
#include <optional>

namespace platform
{

using FileTime = std::chrono::sys_time<std::chrono::nanoseconds>;

/** When a file was last written; nothing if it is missing. JUCE gives whole seconds, which hides a quick second save.
 */
std::optional<FileTime> getModificationTime (const juce::File&);

/** When a file was made, where the file system keeps that, else when it was last written; nothing if it is missing. */
std::optional<FileTime> getBirthTime (const juce::File&);

} // namespace platform
