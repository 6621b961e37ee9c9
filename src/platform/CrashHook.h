#pragma once

#include <juce_core/juce_core.h>

namespace platform
{

/** Runs on the thread that crashed, so it must not wait for a lock. It receives the system's description of the fault.
 */
using CrashHandler = void (*) (void* crashInfo);

/** From now on a crash runs the handler and ends the process with exit code 1, saving and destroying nothing. */
void installCrashHook (CrashHandler);

/** For example "Linux 64-bit (ver 6.1.0)". */
juce::String getSystemVersionText();

} // namespace platform
