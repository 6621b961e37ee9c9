#pragma once

namespace test
{

/** Counts the read and write system calls that the calling thread makes while the guard lives: whatever touches a
    file, a pipe or a socket shows here. The kernel keeps the counts for each thread. */
class FileAccessGuard
{
public:
    FileAccessGuard() noexcept;

    long getCount() const noexcept;

private:
    long countAtStart;
};

/** How many reads and writes the function makes on the calling thread. */
template <typename Function>
long countFileAccesses (Function&& function)
{
    const FileAccessGuard guard;
    function();
    return guard.getCount();
}

} // namespace test
