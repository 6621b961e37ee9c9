#include "platform/CrashHook.h"

#include <signal.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace platform
{

namespace
{
constexpr int crashSignals[] { SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS };
constexpr int crashExitCode = 1;

std::atomic<CrashHandler> crashHandler { nullptr };

void handleSignal (int, siginfo_t* info, void*)
{
    // Taken only once, so that a crash inside the handler ends the process too.
    if (const auto handler = crashHandler.exchange (nullptr))
        handler (info);

    ::_exit (crashExitCode);
}
} // namespace

void installCrashHook (CrashHandler handler)
{
    crashHandler = handler;

    // An overflow leaves the handler no room on the thread's own stack.
    static char spareStack[256 * 1024];
    const stack_t stack { .ss_sp = spareStack, .ss_flags = 0, .ss_size = sizeof (spareStack) };
    ::sigaltstack (&stack, nullptr);

    struct sigaction action = {};
    action.sa_sigaction = handleSignal;
    action.sa_flags = SA_SIGINFO | SA_NODEFER | SA_ONSTACK;

    for (const auto crashSignal : crashSignals)
        ::sigaction (crashSignal, &action, nullptr);
}

juce::String getSystemVersionText()
{
    auto text = juce::SystemStats::getOperatingSystemName() + " 64-bit";

    if (utsname system {}; ::uname (&system) == 0)
        text << " (ver " << system.release << ")";

    return text;
}

} // namespace platform
