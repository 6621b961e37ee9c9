#pragma once

#include "base/WeakPoster.h"
#include "platform/FileTimes.h"

namespace vyr
{

/** Notices when another program changes or deletes one of a fixed number of files.

    A change is reported on the message thread, again and again until the owner takes it up with setFile(). Any thread
    but the audio thread; delete it on the message thread.
*/
class VyrFileWatchThread : private juce::Thread
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void watchedFileChanged (int slot) = 0;
    };

    /** Not yet active. The listener must outlive this. */
    VyrFileWatchThread (int numSlots, Listener&);
    ~VyrFileWatchThread() override;

    /** Watches the file from its present state on, which may be that it is missing. */
    void setFile (int slot, const juce::File&);

    /** Held from a write of the owner's own until its setFile(), so that the write is not reported. */
    const juce::CriticalSection& getLock() const noexcept { return lock; }

    void setActive (bool shouldWatch);

private:
    struct Slot
    {
        juce::File file;
        std::optional<platform::FileTime> time;
    };

    void run() override;
    bool hasChanged (int slot) const;
    void reportIfChanged (int slot);

    Listener& listener;
    juce::CriticalSection lock;
    std::vector<Slot> slots;
    cmn::WeakPoster poster;
};

} // namespace vyr
