#include "platform/RealtimeThread.h"

namespace platform
{

bool startRealtimeThread (juce::Thread& thread, int priority)
{
    juce::Thread::RealtimeOptions options;
    options.priority = priority;

    return thread.isThreadRunning() || thread.startRealtimeThread (options) || thread.startThread();
}

} // namespace platform
