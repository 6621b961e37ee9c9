#pragma once

#include "app/AppBase.h"
#include "app/ForegroundTracker.h"
#include "platform/QuitSignals.h"
#include "platform/SingleInstance.h"

namespace cmn
{

/** The standalone program as JUCE sees it. It owns the application base and passes every callback on to it. */
class Application : public juce::JUCEApplication
{
public:
    explicit Application (std::unique_ptr<AppBase>);

    const juce::String getApplicationName() override { return AppBase::getApplicationName(); }
    const juce::String getApplicationVersion() override { return AppBase::getApplicationVersion(); }

    /** JUCE's own hand-over loses the command line on Linux, so it is switched off and initialise does the work. */
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String&) override;
    void shutdown() override;
    void anotherInstanceStarted (const juce::String& commandLine) override;

    /** Cancels open dialogs first, and then asks again. */
    void systemRequestedQuit() override;

    void suspended() override { base->suspended(); }
    void resumed() override { base->resumed(); }
    void unhandledException (const std::exception*, const juce::String& sourceFile, int lineNumber) override;

private:
    bool handOverToRunningInstance (const juce::String& commandLine);
    bool isInForeground() const;
    void foregroundStateChanged (bool isForeground);

    /** The system's request to end: a quit that cannot ask. */
    void quitBySignal();

    std::optional<platform::QuitSignals> quitSignals;
    bool quittingBySignal = false;

    // Released last, so that the next start cannot read the settings before they have been saved.
    std::optional<platform::SingleInstance> singleInstance;

    std::unique_ptr<AppBase> base;
    std::optional<ForegroundTracker> foregroundTracker;
};

} // namespace cmn
