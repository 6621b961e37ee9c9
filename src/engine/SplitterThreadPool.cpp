#include "engine/SplitterThreadPool.h"

#include "platform/RealtimeThread.h"
#include "platform/UsableProcessors.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <mutex>

namespace vyr
{

class SplitterThreadPool::MixerThread final : public juce::Thread
{
public:
    explicit MixerThread (SplitterThreadPool& owner) : Thread ("VyrSplitter"), pool (owner)
    {
        constexpr int realtimePriority = 8;
        platform::startRealtimeThread (*this, realtimePriority);
    }

    void run() override
    {
        const juce::ScopedNoDenormals noDenormals;

        // The counter is read before looking for work, so that an offer made after the look ends the wait.
        for (int seen = pool.numOffered; ! threadShouldExit(); seen = pool.numOffered)
            if (! pool.runOfferedJob())
                pool.numOffered.wait (seen);
    }

private:
    SplitterThreadPool& pool;
};

SplitterThreadPool::SplitterThreadPool (int numThreads, int numUsableProcessors)
{
    setNumUsableProcessors (numUsableProcessors);

    for (int i = 0; i < numThreads; ++i)
        threads.push_back (std::make_unique<MixerThread> (*this));
}

SplitterThreadPool::~SplitterThreadPool()
{
    constexpr int noTimeOut = -1;

    for (const auto& thread : threads)
        thread->signalThreadShouldExit();

    ++numOffered;
    numOffered.notify_all();

    for (const auto& thread : threads)
        thread->waitForThreadToExit (noTimeOut);
}

std::shared_ptr<SplitterThreadPool> SplitterThreadPool::getInstance()
{
    static std::mutex mutex;
    static std::weak_ptr<SplitterThreadPool> instance;

    const std::scoped_lock lock (mutex);
    auto pool = instance.lock();

    const auto usable = platform::countUsableProcessors();

    if (pool == nullptr)
        instance = pool =
            std::make_shared<SplitterThreadPool> (std::max (juce::SystemStats::getNumCpus() - 1, 1), usable);
    else
        pool->setNumUsableProcessors (usable);

    return pool;
}

void SplitterThreadPool::setNumUsableProcessors (int count) noexcept
{
    offersJobs = count > 1;
}

void SplitterThreadPool::offer (Job& job) noexcept
{
    job.done = false;

    if (! offersJobs.load (std::memory_order_relaxed))
        return;

    for (auto& slot : slots)
    {
        if (Job* empty = nullptr; slot.compare_exchange_strong (empty, &job))
        {
            job.slot = &slot;
            ++numOffered;
            numOffered.notify_one();
            return;
        }
    }
}

void SplitterThreadPool::finish (Job& job)
{
    auto* const slot = std::exchange (job.slot, nullptr);

    if (auto* untaken = &job; slot == nullptr || slot->compare_exchange_strong (untaken, nullptr))
    {
        job.run();
        return;
    }

    for (int seen = numFinished; ! job.done; seen = numFinished)
        numFinished.wait (seen);
}

bool SplitterThreadPool::runOfferedJob()
{
    for (auto& slot : slots)
    {
        if (auto* const job = slot != nullptr ? slot.exchange (nullptr) : nullptr)
        {
            job->run();
            job->done = true;
            ++numFinished;
            numFinished.notify_all();
            return true;
        }
    }

    return false;
}

} // namespace vyr
