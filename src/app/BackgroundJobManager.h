#pragma once

#include <juce_core/juce_core.h>

namespace cmn
{

/** The threads on which the practice tools write their files. Jobs add and remove themselves on the message thread. */
class BackgroundJobManager
{
public:
    /** Asks running jobs to stop and waits for them, as the pool would kill one in the middle of a write. */
    ~BackgroundJobManager() { pool.removeAllJobs (true, -1); }

    juce::ThreadPool& getThreadPool() noexcept { return pool; }

private:
    static constexpr int numThreads = 8;

    juce::ThreadPool pool { numThreads };
};

} // namespace cmn
