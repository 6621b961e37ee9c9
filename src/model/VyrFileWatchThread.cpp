#include "model/VyrFileWatchThread.h"

namespace vyr
{
namespace
{

constexpr int pauseAfterFileMs = 30;
constexpr int pauseAfterPassMs = 1000;

} // namespace

VyrFileWatchThread::VyrFileWatchThread (int numSlots, Listener& owner)
    : Thread ("FileWatch"),
      listener (owner),
      slots (static_cast<size_t> (numSlots))
{
}

VyrFileWatchThread::~VyrFileWatchThread()
{
    setActive (false);
}

void VyrFileWatchThread::setFile (int slot, const juce::File& file)
{
    const juce::ScopedLock guard (lock);
    slots[static_cast<size_t> (slot)] = { file, platform::getModificationTime (file) };
}

void VyrFileWatchThread::setActive (bool shouldWatch)
{
    if (shouldWatch)
        startThread (Priority::background);
    else
        stopThread (-1);
}

bool VyrFileWatchThread::hasChanged (int slot) const
{
    const juce::ScopedLock guard (lock);
    const auto& [file, time] = slots[static_cast<size_t> (slot)];
    return platform::getModificationTime (file) != time;
}

void VyrFileWatchThread::reportIfChanged (int slot)
{
    // Looked at again on arrival: the owner may have written the file meanwhile, and has newer edits to lose.
    if (hasChanged (slot))
        listener.watchedFileChanged (slot);
}

void VyrFileWatchThread::run()
{
    const auto numSlots = static_cast<int> (slots.size());

    for (int slot = 0; ! threadShouldExit(); slot = (slot + 1) % numSlots)
    {
        if (hasChanged (slot))
            poster.post ([this, slot] { reportIfChanged (slot); });

        wait (slot + 1 < numSlots ? pauseAfterFileMs : pauseAfterPassMs);
    }
}

} // namespace vyr
