#include "platform/DetachedProcess.h"

#include <signal.h>
#include <spawn.h>
#include <unistd.h>

namespace platform
{

std::optional<int> startDetachedProcess (const juce::StringArray& arguments)
{
    if (arguments.isEmpty())
        return std::nullopt;

    std::vector<char*> argumentVector;

    for (const auto& argument : arguments)
        argumentVector.push_back (const_cast<char*> (argument.toRawUTF8()));

    argumentVector.push_back (nullptr);

    posix_spawn_file_actions_t fileActions;
    ::posix_spawn_file_actions_init (&fileActions);
    ::posix_spawn_file_actions_addclosefrom_np (&fileActions, STDERR_FILENO + 1);

    // Away from our terminal, so that Ctrl+C there spares the user's browser, and without the signals we block.
    sigset_t noSignals;
    ::sigemptyset (&noSignals);

    posix_spawnattr_t attributes;
    ::posix_spawnattr_init (&attributes);
    ::posix_spawnattr_setsigmask (&attributes, &noSignals);
    ::posix_spawnattr_setflags (&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK);

    pid_t process = 0;
    const auto error =
        ::posix_spawnp (&process, argumentVector.front(), &fileActions, &attributes, argumentVector.data(), environ);

    ::posix_spawnattr_destroy (&attributes);
    ::posix_spawn_file_actions_destroy (&fileActions);

    return error == 0 ? std::optional (process) : std::nullopt;
}

} // namespace platform
