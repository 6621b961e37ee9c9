#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>

namespace vyr
{

/** Worker threads that help the audio thread with the branches of splitters.

    A job is only offered. Whoever offered it takes it back if no worker has started on it, so a worker that is
    slow to wake delays nothing. Offering and finishing take no lock and allocate nothing, and a job may itself
    offer jobs.

    Where the process may run on one processor only, nothing is offered: a worker could only take its turn on the
    processor that the audio thread is using, and every block would cost two switches of thread for nothing.
*/
class SplitterThreadPool
{
public:
    class Job
    {
    public:
        virtual ~Job() = default;
        virtual void run() = 0;

    private:
        friend SplitterThreadPool;

        std::atomic<Job*>* slot = nullptr;
        std::atomic<bool> done { false };
    };

    SplitterThreadPool (int numThreads, int numUsableProcessors);
    ~SplitterThreadPool();

    /** The pool that all splitters share, with one worker fewer than there are logical processors but at least
        one. It lives for as long as any of them does, and looks again at how many processors the process may use
        whenever a splitter asks for it. */
    static std::shared_ptr<SplitterThreadPool> getInstance();

    /** Any thread. Whether jobs are offered from the next one on. */
    void setNumUsableProcessors (int) noexcept;

    /** Wakes a worker for the job. The same thread must call finish() for it. */
    void offer (Job&) noexcept;

    /** Runs the job here, unless it was offered and a worker took it: then this waits for the worker. */
    void finish (Job&);

private:
    class MixerThread;

    bool runOfferedJob();

    /** When more jobs than this wait at once, the rest are simply not offered. */
    static constexpr size_t numSlots = 32;
    std::array<std::atomic<Job*>, numSlots> slots {};

    // Threads sleep on these counters, which outlive every job.
    std::atomic<int> numOffered { 0 };
    std::atomic<int> numFinished { 0 };

    std::atomic<bool> offersJobs { true };

    std::vector<std::unique_ptr<MixerThread>> threads;
};

} // namespace vyr
