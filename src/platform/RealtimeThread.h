#pragma once

#include <juce_core/juce_core.h>

namespace platform
{

/** Starts a thread with real-time scheduling, or as an ordinary thread where the user has no right to that.

    @param priority  0 to 10
    @returns         whether the thread runs afterwards; one that already runs goes on unchanged
*/
bool startRealtimeThread (juce::Thread& thread, int priority);

} // namespace platform
