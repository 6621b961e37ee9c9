#include "platform/FileReplacement.h"

#include "platform/FileDescriptor.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace platform
{

namespace
{
namespace fs = std::filesystem;

constexpr std::string_view siblingPrefix = ".saving-";

/** A write creates its sibling and then locks it: one younger than this may be in that gap, in another process. */
constexpr auto youngestAbandoned = std::chrono::minutes (1);

juce::Result failure (int errorNumber)
{
    return juce::Result::fail (juce::String (std::generic_category().message (errorNumber)));
}

fs::path followLinks (const fs::path& path)
{
    std::error_code error;
    const auto resolved = fs::canonical (path, error);
    return error ? path : resolved;
}

/** A nearly full disk takes only some of the bytes and reports the error on the next call. */
bool writeAll (int descriptor, const char* bytes, size_t numBytes)
{
    for (size_t done = 0; done < numBytes;)
    {
        const auto written = ::write (descriptor, bytes + done, numBytes - done);

        if (written >= 0)
            done += (size_t) written;
        else if (errno != EINTR)
            return false;
    }

    return true;
}

juce::Result replace (const juce::File& file, const void* data, size_t numBytes)
{
    if (file == juce::File())
        return failure (ENOENT);

    const auto target = followLinks (file.getFullPathName().toStdString());

    struct stat old = {};
    const auto exists = ::stat (target.c_str(), &old) == 0;

    if (exists && ! S_ISREG (old.st_mode))
        return failure (S_ISDIR (old.st_mode) ? EISDIR : EPERM);

    // A rename asks only for the folder's permission, and would get past the file's write protection.
    if (exists && ::faccessat (AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return failure (errno);

    const auto sibling = target.parent_path() / (std::string (siblingPrefix) + juce::Uuid().toString().toStdString());
    const auto permissions = exists ? old.st_mode & ACCESSPERMS : DEFFILEMODE;
    const FileDescriptor output (::open (sibling.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions));

    if (! output.isOpen())
        return failure (errno);

    // Tells removeAbandonedWrites() that this one is under way. The system drops the lock when the process ends.
    ::flock (output.get(), LOCK_EX);

    // Undoes the umask. Memory sticks have no permissions and refuse this, which is no reason to fail.
    if (exists)
        ::fchmod (output.get(), permissions);

    if (writeAll (output.get(), static_cast<const char*> (data), numBytes) && ::fsync (output.get()) == 0
        && ::rename (sibling.c_str(), target.c_str()) == 0)
        return juce::Result::ok();

    const auto result = failure (errno);
    ::unlink (sibling.c_str());
    return result;
}
} // namespace

juce::Result replaceFileContent (const juce::File& file, const void* data, size_t numBytes)
{
    const auto result = replace (file, data, numBytes);

    // Every failure, whether or not a box tells the user: one asked for while the program quits never shows.
    if (result.failed())
        juce::Logger::writeToLog ("Could not save " + file.getFullPathName() + ": " + result.getErrorMessage());

    return result;
}

void removeAbandonedWrites (const juce::File& folder)
{
    std::error_code error;

    for (fs::directory_iterator entry (folder.getFullPathName().toStdString(), error), end; ! error && entry != end;
         entry.increment (error))
    {
        const auto& path = entry->path();

        if (! path.filename().string().starts_with (siblingPrefix))
            continue;

        const FileDescriptor sibling (::open (path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
        struct stat status = {};

        if (! sibling.isOpen() || ::fstat (sibling.get(), &status) != 0 || ! S_ISREG (status.st_mode))
            continue;

        // A clock set back makes a sibling look younger still, which only leaves it for a later start.
        const auto age = std::chrono::system_clock::now() - std::chrono::system_clock::from_time_t (status.st_mtime);

        if (age >= youngestAbandoned && ::flock (sibling.get(), LOCK_EX | LOCK_NB) == 0)
            ::unlink (path.c_str());
    }
}

bool exchangeFiles (const juce::File& first, const juce::File& second)
{
    const auto move = [] (const juce::File& from, const juce::File& to)
    { return ! from.exists() || ::rename (from.getFullPathName().toRawUTF8(), to.getFullPathName().toRawUTF8()) == 0; };

    if (first.isDirectory() || second.isDirectory())
        return false;

    // In one step, so that a kill cannot leave either file under another name.
    if (! first.exists() || ! second.exists())
        return first.exists() ? move (first, second) : move (second, first);

    const auto firstPath = first.getFullPathName(), secondPath = second.getFullPathName();

    if (::renameat2 (AT_FDCWD, firstPath.toRawUTF8(), AT_FDCWD, secondPath.toRawUTF8(), RENAME_EXCHANGE) == 0)
        return true;

    // Some file systems cannot exchange, and need three steps.
    const auto parked = first.getSiblingFile (".moving-" + juce::Uuid().toString());

    if (! move (first, parked))
        return false;

    if (move (second, first))
    {
        if (move (parked, second))
            return true;

        move (first, second);
    }

    move (parked, first);
    return false;
}

} // namespace platform
