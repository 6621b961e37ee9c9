#pragma once

#include <juce_events/juce_events.h>

namespace cmn
{

/** Reports when the program enters or leaves the foreground, once the change has lasted. Message thread.

    The wait hides the moment in which the focus passes from one of the program's windows to another.
*/
class ForegroundTracker : private juce::Timer
{
public:
    /** Starts polling, from the state of being in the background. */
    ForegroundTracker (std::function<bool()> isInForeground, std::function<void (bool)> report);

    /** Takes one sample; the timer does so every 50 ms. */
    void poll();

private:
    void timerCallback() override { poll(); }

    std::function<bool()> isInForeground;
    std::function<void (bool)> report;
    bool reportedForeground = false;
    int pollsSinceChange = 0;
};

} // namespace cmn
