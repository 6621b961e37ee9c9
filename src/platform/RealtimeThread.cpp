#include "platform/RealtimeThread.h"

#if JUCE_LINUX
#include <sched.h>
#endif

namespace platform
{

bool startRealtimeThread (juce::Thread& thread, int priority)
{
    juce::Thread::RealtimeOptions options;
    options.priority = priority;

    return thread.isThreadRunning() || thread.startRealtimeThread (options) || thread.startThread();
}

int getNumUsableProcessors()
{
#if JUCE_LINUX
    if (cpu_set_t allowed; sched_getaffinity (0, sizeof (allowed), &allowed) == 0)
        return std::max (CPU_COUNT (&allowed), 1);
#endif

    return juce::SystemStats::getNumCpus();
}

} // namespace platform
