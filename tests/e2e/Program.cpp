#include "e2e/Program.h"

#include "platform/DetachedProcess.h"
#include "support/MessageLoop.h"

#include <sys/wait.h>

namespace test
{

Program::Program (const juce::StringArray& arguments)
    : process (platform::startDetachedProcess (arguments).value_or (0))
{
    if (process == 0)
        throw std::runtime_error ("Cannot start " + arguments[0].toStdString());
}

Program::~Program()
{
    if (isRunning())
    {
        sendSignal (SIGKILL);
        waitpid (process, nullptr, 0);
    }
}

bool Program::isRunning()
{
    if (int result = 0; ! status.has_value() && waitpid (process, &result, WNOHANG) == process)
        status = result;

    return ! status.has_value();
}

void Program::sendSignal (int signalNumber) const
{
    kill (process, signalNumber);
}

bool Program::limitFileSize (std::optional<rlim_t> bytes) const
{
    rlimit limit {};

    if (::prlimit (process, RLIMIT_FSIZE, nullptr, &limit) != 0)
        return false;

    limit.rlim_cur = bytes.value_or (limit.rlim_max);
    return ::prlimit (process, RLIMIT_FSIZE, &limit, nullptr) == 0;
}

std::optional<int> Program::waitForExitCode (std::chrono::seconds patience)
{
    if (waitUntil ([this] { return ! isRunning(); }, patience) && WIFEXITED (*status))
        return WEXITSTATUS (*status);

    return std::nullopt;
}

juce::String getBuildOutput (const juce::String& name)
{
    const auto testsFolder = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory();
    return testsFolder.getSiblingFile (name).getFullPathName();
}

} // namespace test
