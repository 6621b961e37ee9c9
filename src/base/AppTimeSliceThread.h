#pragma once

#include <juce_core/juce_core.h>

namespace cmn
{

/** Does a slice of work when called, and returns the milliseconds until the next; a negative number ends it. */
using AppTimeSliceClient = juce::TimeSliceClient;

/** A worker that serves the client that is due soonest. Each owner has its own, and starts it.

    Any thread may add, move or remove clients; removing one waits until its running slice has returned.
*/
class AppTimeSliceThread : public juce::TimeSliceThread
{
public:
    using TimeSliceThread::TimeSliceThread;

    /** Waits for the running slice however long it takes, where JUCE would kill the thread after two seconds. */
    ~AppTimeSliceThread() override { stopThread (-1); }
};

} // namespace cmn
