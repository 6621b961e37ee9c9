#include "base/ProgressJob.h"

#include "base/ScreenArea.h"

namespace cmn
{

namespace
{
constexpr int pollIntervalMs = 20;
}

ProgressJob::ProgressJob (const Options& options, Work workToDo, Completion whenDone)
    : Thread ("ProgressJob"),
      work (std::move (workToDo)),
      completion (std::move (whenDone)),
      canCancel (options.canCancel)
{
    if (hasDisplay())
    {
        window.reset (juce::LookAndFeel::getDefaultLookAndFeel().createAlertWindow (
            options.title, options.message, juce::translate ("Cancel"), {}, {}, juce::MessageBoxIconType::NoIcon,
            canCancel ? 1 : 0, options.centreAround));
        window->setEscapeKeyCancels (false);

        if (options.hasProgressBar)
            window->addProgressBarComponent (shownProgress);

        window->enterModalState();
    }

    startThread();
    startTimer (pollIntervalMs);
}

ProgressJob::~ProgressJob()
{
    stopThread (-1);
}

void ProgressJob::timerCallback()
{
    shownProgress = progress;

    if (isThreadRunning())
    {
        if (canCancel && window != nullptr && ! window->isCurrentlyModal (false))
            signalThreadShouldExit();

        return;
    }

    stopTimer();
    window.reset();
    std::exchange (completion, nullptr) (threadShouldExit());
}

} // namespace cmn
