#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cmn
{

/** Work on a thread of its own, behind a modal progress window.

    In place of juce::ThreadWithProgressWindow, which needs a display and kills a thread that is slow to stop. It starts
    when it is made. Deleting it stops and joins the thread, without the completion. Message thread.
*/
class ProgressJob : private juce::Thread, private juce::Timer
{
public:
    struct Options
    {
        juce::String title;
        /** Shown under the title while the work runs. */
        juce::String message {};
        bool hasProgressBar = true;
        bool canCancel = false;
        juce::Component* centreAround = nullptr;
    };

    using Work = std::function<void (ProgressJob&)>;

    /** Called on the message thread once the work has returned. It may delete the job. */
    using Completion = std::function<void (bool wasCancelled)>;

    ProgressJob (const Options&, Work, Completion);
    ~ProgressJob() override;

    bool isFinished() const noexcept { return ! isTimerRunning(); }

    // For the work. Progress runs from 0 to 1; until it is set, the bar only shows that something is going on.
    bool shouldStop() const { return threadShouldExit(); }
    void setProgress (double fraction) noexcept { progress = fraction; }

private:
    void run() override { work (*this); }
    void timerCallback() override;

    const Work work;
    Completion completion;
    const bool canCancel;

    std::atomic<double> progress { -1.0 };
    double shownProgress = -1.0;
    std::unique_ptr<juce::AlertWindow> window;
};

} // namespace cmn
