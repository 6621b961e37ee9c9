#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace platform
{

/** Starts a program, looked up on the search path, and gives its process id without waiting for it.

    The first argument names the program. No shell reads the arguments, and the program inherits no audio device,
    socket or file beyond the three standard streams.
*/
std::optional<int> startDetachedProcess (const juce::StringArray& arguments);

} // namespace platform
