#include "app/Application.h"

#include "app/CommandLineParser.h"
#include "app/SysErrorHandler.h"
#include "base/ScreenArea.h"
#include "widgets/dialogs/ModalDialogs.h"

namespace cmn
{

namespace
{
constexpr int quitRetryDelayMs = 500;
constexpr int noDisplayExitCode = 2; // A crash gives 1.
} // namespace

Application::Application (std::unique_ptr<AppBase> baseToOwn) : base (std::move (baseToOwn))
{
    SysErrorHandler::install();
}

void Application::initialise (const juce::String&)
{
    const auto commandLine = CommandLineParser::joinWithAbsolutePaths (getCommandLineParameterArray(),
                                                                       juce::File::getCurrentWorkingDirectory());

    if (! base->moreThanOneInstanceAllowed() && handOverToRunningInstance (commandLine))
        return quit();

    if (! hasDisplay())
    {
        juce::Logger::writeToLog (AppBase::getProductName() + " needs an X11 display, and cannot open one.");
        setApplicationReturnValue (noDisplayExitCode);
        return quit();
    }

    // A logout, a service manager or Ctrl+C in a terminal: each ends the program as a quit that cannot ask.
    quitSignals.emplace (
        [] (int)
        {
            juce::MessageManager::callAsync (
                []
                {
                    if (auto* application = dynamic_cast<Application*> (getInstance()))
                        application->quitBySignal();
                });
        });

    base->initialise();
    base->startApplication (commandLine);
    foregroundTracker.emplace ([this] { return isInForeground(); },
                               [this] (bool now) { foregroundStateChanged (now); });
}

void Application::shutdown()
{
    foregroundTracker.reset();
    base->closeApplication();
    base->shutdown();

    // Until here a first request to end waits for the saving; a second ends the program at once.
    quitSignals.reset();
}

void Application::quitBySignal()
{
    if (std::exchange (quittingBySignal, true))
        return;

    juce::Logger::writeToLog ("Quitting at the system's request");
    base->quitWithoutAsking();
}

bool Application::handOverToRunningInstance (const juce::String& commandLine)
{
    // Posting fails once the program has begun to quit. The other start then takes its place.
    const auto receive = [] (const juce::String& otherCommandLine)
    {
        return juce::MessageManager::callAsync (
            [otherCommandLine]
            {
                if (auto* application = getInstance())
                    application->anotherInstanceStarted (otherCommandLine);
            });
    };

    // One instance for each settings file, as that is what two of them would fight over.
    const auto settingsFile =
        AppBase::getSettingsFile (AppBase::getSettingsFileName(), AppBase::getSettingsFileExtension());
    return singleInstance.emplace (settingsFile.getFullPathName(), commandLine, receive).hasHandedOver();
}

void Application::anotherInstanceStarted (const juce::String& commandLine)
{
    base->anotherInstanceStarted (commandLine);

    if (auto* window = base->getMainWindow())
        window->getTopLevelComponent()->toFront (true);
}

void Application::systemRequestedQuit()
{
    if (! juce::ModalComponentManager::getInstance()->cancelAllModalComponents())
        return base->quitRequested();

    juce::Timer::callAfterDelay (quitRetryDelayMs,
                                 []
                                 {
                                     if (auto* application = getInstance())
                                         application->systemRequestedQuit();
                                 });
}

void Application::unhandledException (const std::exception* exception, const juce::String&, int)
{
    if (exception != nullptr)
        AppBase::showUncaughtErrorAsync (juce::String::fromUTF8 (exception->what()));
}

bool Application::isInForeground() const
{
    const auto* window = base->getMainWindow();
    return juce::Process::isForegroundProcess() && (window == nullptr || window->isShowing());
}

void Application::foregroundStateChanged (bool isForeground)
{
    if (isForeground)
        FloatingWindow::bringAllToFront();
    else
        FloatingWindow::closeAll();

    base->foregroundStateChanged (isForeground);
}

} // namespace cmn
