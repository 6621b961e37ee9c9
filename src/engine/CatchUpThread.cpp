#include "engine/CatchUpThread.h"

namespace vyr
{

CatchUpThread::CatchUpThread (std::function<void()> workToDo) : Thread ("CatchUp"), work (std::move (workToDo))
{
    startThread (Priority::high);
}

CatchUpThread::~CatchUpThread()
{
    signalThreadShouldExit();
    notify();
    stopThread (-1);
}

bool CatchUpThread::runAndWait (int timeoutMs) noexcept
{
    const auto asked = ++numAsked;
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (timeoutMs);
    notify();

    // A late end of an earlier round that timed out must not count for this one.
    for (auto now = juce::Time::getMillisecondCounter(); numDone < asked; now = juce::Time::getMillisecondCounter())
        if (now >= end || ! done.wait (static_cast<double> (end - now)))
            return numDone >= asked;

    return true;
}

void CatchUpThread::run()
{
    while (! threadShouldExit())
    {
        if (const auto asked = numAsked.load(); numDone < asked)
        {
            work();
            numDone = asked;
            done.signal();
        }
        else
        {
            wait (-1);
        }
    }
}

} // namespace vyr
