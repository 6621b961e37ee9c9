#include "support/FileAccessGuard.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace
{
long findCount (const char* text, const char* key)
{
    const char* const at = std::strstr (text, key);
    return at != nullptr ? std::strtol (at + std::strlen (key), nullptr, 10) : 0;
}

/** The thread's reads and writes so far. The one read that fetches them is counted after it, so each look adds one. */
long readCounts() noexcept
{
    char text[1024] {};
    const int handle = ::open ("/proc/thread-self/io", O_RDONLY | O_CLOEXEC);

    if (handle < 0)
        return 0;

    const auto got = ::read (handle, text, sizeof (text) - 1);
    ::close (handle);
    return got > 0 ? findCount (text, "syscr:") + findCount (text, "syscw:") : 0;
}
} // namespace

namespace test
{

FileAccessGuard::FileAccessGuard() noexcept : countAtStart (readCounts()) {}

long FileAccessGuard::getCount() const noexcept
{
    return readCounts() - countAtStart - 1;
}

} // namespace test
