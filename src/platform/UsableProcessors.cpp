#include "platform/UsableProcessors.h"

#include <juce_core/juce_core.h>

#include <sched.h>

namespace platform
{

int countUsableProcessors()
{
    cpu_set_t usable;
    CPU_ZERO (&usable);

    if (sched_getaffinity (0, sizeof (usable), &usable) == 0)
        return std::max (CPU_COUNT (&usable), 1);

    return juce::SystemStats::getNumCpus();
}

} // namespace platform
