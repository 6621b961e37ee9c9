#include "platform/Launcher.h"

#include "platform/DetachedProcess.h"

#include <sys/wait.h>

#include <mutex>

namespace platform
{

namespace
{
constexpr const char* acceptedPrefixes[] { "http://", "https://", "mailto:" };

std::mutex launchLock;
ScopedOpener::Opener replacementOpener;
std::vector<int> runningOpeners;

bool open (const juce::String& target)
{
    const std::scoped_lock lock (launchLock);

    if (replacementOpener != nullptr)
        return replacementOpener (target);

    // An opener may live as long as the browser. A thread that waited for it could outlive the plug-in's code.
    std::erase_if (runningOpeners, [] (int process) { return ::waitpid (process, nullptr, WNOHANG) != 0; });

    const auto process = startDetachedProcess ({ "xdg-open", target });

    if (process.has_value())
        runningOpeners.push_back (*process);

    return process.has_value();
}
} // namespace

bool openAddress (const juce::String& address)
{
    const auto accepted =
        std::ranges::any_of (acceptedPrefixes, [&] (auto* prefix) { return address.startsWithIgnoreCase (prefix); });

    // Some openers split an address at blanks and pass the rest to the browser as options.
    return accepted && ! address.containsAnyOf ("\t\r\n") && open (address.replace (" ", "%20"));
}

bool openLocalPath (const juce::File& file)
{
    return file.exists() && open (file.getFullPathName());
}

bool showFileInExplorer (const juce::File& file)
{
    const auto folder = file.getParentDirectory();
    return file != juce::File() && folder.isDirectory() && openLocalPath (folder);
}

ScopedOpener::ScopedOpener (Opener opener)
{
    const std::scoped_lock lock (launchLock);
    previous = std::exchange (replacementOpener, std::move (opener));
}

ScopedOpener::~ScopedOpener()
{
    const std::scoped_lock lock (launchLock);
    replacementOpener = std::move (previous);
}

} // namespace platform
