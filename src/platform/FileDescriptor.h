#pragma once

#include <cstddef>
#include <utility>

namespace platform
{

/** Owns an open file or socket of the operating system, or nothing. */
class FileDescriptor
{
public:
    FileDescriptor() = default;

    /** Takes the result of a system call; a negative one owns nothing. */
    explicit FileDescriptor (int descriptorToOwn) noexcept : descriptor (descriptorToOwn) {}

    FileDescriptor (FileDescriptor&& other) noexcept : descriptor (std::exchange (other.descriptor, -1)) {}

    FileDescriptor& operator= (FileDescriptor&& other) noexcept
    {
        std::swap (descriptor, other.descriptor);
        return *this;
    }

    ~FileDescriptor();

    bool isOpen() const noexcept { return descriptor >= 0; }
    int get() const noexcept { return descriptor; }

private:
    int descriptor = -1;
};

} // namespace platform
