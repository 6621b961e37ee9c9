#include "platform/PrivateFolder.h"

#include "platform/FileDescriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{

namespace
{
/** Anyone can put a folder or a link into the shared temporary folder first, so what is there is not trusted. */
bool makePrivate (const juce::File& folder)
{
    const auto path = folder.getFullPathName().toStdString();
    ::mkdir (path.c_str(), S_IRWXU);

    const FileDescriptor opened (::open (path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status = {};

    return opened.isOpen() && ::fstat (opened.get(), &status) == 0 && status.st_uid == ::geteuid()
           && ::fchmod (opened.get(), S_IRWXU) == 0;
}
} // namespace

juce::File getPrivateTempFolder (const juce::String& name)
{
    const auto folderName = juce::File::createLegalFileName (name) + "-" + juce::String (::geteuid());
    const auto preferred = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile (folderName);

    if (makePrivate (preferred))
        return preferred;

    const auto cache = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".cache");
    cache.createDirectory();

    const auto fallback = cache.getChildFile (folderName);
    makePrivate (fallback);
    return fallback;
}

} // namespace platform
