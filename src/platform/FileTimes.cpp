#include "platform/FileTimes.h"

#include <sys/stat.h>

namespace platform
{

std::optional<FileTime> getModificationTime (const juce::File& file)
{
    struct stat status = {};

    if (::stat (file.getFullPathName().toRawUTF8(), &status) != 0)
        return std::nullopt;

    return FileTime (std::chrono::seconds (status.st_mtim.tv_sec) + std::chrono::nanoseconds (status.st_mtim.tv_nsec));
}

} // namespace platform
