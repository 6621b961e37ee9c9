#include "app/SysErrorHandler.h"

#include "app/AppBase.h"
#include "platform/CrashHook.h"
#include "platform/DetachedProcess.h"

namespace cmn
{

namespace
{
/** Made in advance and never freed: a crash may have damaged the heap, or may come while statics are destroyed. */
const juce::String* systemVersionText = nullptr;

void restartProgram (const juce::String& parameters)
{
    juce::StringArray arguments (juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName());

    for (const auto& parameter : juce::StringArray::fromTokens (parameters, true))
        arguments.add (parameter.unquoted());

    platform::startDetachedProcess (arguments);
}

void handleCrash (void* crashInfo)
{
    auto restart = false;
    juce::String restartParameters;

    if (auto* app = AppBase::peekInstance())
        app->handleSystemError (*systemVersionText, crashInfo, restart, restartParameters);

    if (restart)
        restartProgram (restartParameters);
}
} // namespace

void SysErrorHandler::install()
{
    if (systemVersionText == nullptr)
        systemVersionText = new juce::String (platform::getSystemVersionText());

    platform::installCrashHook (handleCrash);
}

} // namespace cmn
