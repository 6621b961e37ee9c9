#include "platform/FileDescriptor.h"

#include <unistd.h>

namespace platform
{

FileDescriptor::~FileDescriptor()
{
    if (isOpen())
        ::close (descriptor);
}

} // namespace platform
