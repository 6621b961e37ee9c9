#include "platform/FileTimes.h"

#include <fcntl.h>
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

std::optional<FileTime> getBirthTime (const juce::File& file)
{
    struct statx status = {};

    if (::statx (AT_FDCWD, file.getFullPathName().toRawUTF8(), 0, STATX_BTIME, &status) != 0)
        return std::nullopt;

    if ((status.stx_mask & STATX_BTIME) == 0)
        return getModificationTime (file);

    return FileTime (std::chrono::seconds (status.stx_btime.tv_sec)
                     + std::chrono::nanoseconds (status.stx_btime.tv_nsec));
}

} // namespace platform
