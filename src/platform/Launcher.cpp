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

/** Waits up to the patience for the opener to end: xdg-open ends with a status other than 0 when it finds no
    program for the target. One that is still running has started one, which may keep it for as long as it runs. */
bool openerSucceeds (int process, int patienceMs)
{
    const auto giveUpAt = juce::Time::getMillisecondCounter() + (juce::uint32) patienceMs;

    for (;;)
    {
        int status = 0;
        const auto ended = ::waitpid (process, &status, WNOHANG);

        if (ended == process)
            return WIFEXITED (status) && WEXITSTATUS (status) == 0;

        if (ended < 0 || juce::Time::getMillisecondCounter() >= giveUpAt)
            return true;

        juce::Thread::sleep (20);
    }
}

bool open (const juce::String& target, int patienceMs = 0)
{
    std::optional<int> process;

    {
        const std::scoped_lock lock (launchLock);

        if (replacementOpener != nullptr)
            return replacementOpener (target);

        // An opener may live as long as the browser. A thread that waited for it could outlive the plug-in's code.
        std::erase_if (runningOpeners, [] (int running) { return ::waitpid (running, nullptr, WNOHANG) != 0; });
        process = startDetachedProcess ({ "xdg-open", target });

        if (! process.has_value())
            return false;

        if (patienceMs <= 0)
        {
            runningOpeners.push_back (*process);
            return true;
        }
    }

    // Not among the running openers meanwhile, whose clean-up would take its status.
    if (! openerSucceeds (*process, patienceMs))
        return false;

    const std::scoped_lock lock (launchLock);
    runningOpeners.push_back (*process);
    return true;
}
} // namespace

bool openAddress (const juce::String& address)
{
    return openAddressAndCheck (address, 0);
}

bool openAddressAndCheck (const juce::String& address, int patienceMs)
{
    const auto accepted =
        std::ranges::any_of (acceptedPrefixes, [&] (auto* prefix) { return address.startsWithIgnoreCase (prefix); });

    // Some openers split an address at blanks and pass the rest to the browser as options.
    return accepted && ! address.containsAnyOf ("\t\r\n") && open (address.replace (" ", "%20"), patienceMs);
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
