#include "base/LevelWatcher.h"

#include "base/PeakFollower.h"
#include "base/RingBuffer.h"

namespace cmn
{

namespace
{
constexpr int windowSize = 1024;
constexpr int fifoCapacity = 2 * windowSize;
constexpr double clipWeight = 0.1;

/** Outlives every calculating thread, so a producer can always raise it, and raising it takes no lock. */
std::atomic<int> workWaiting { 0 };

void wakeCalcThread() noexcept
{
    if (workWaiting.exchange (1) == 0)
        workWaiting.notify_all();
}
} // namespace

struct LevelWatcher::Channel
{
    /** The producer. At the floor, with only silence waiting in the ring, more silence cannot move the level. */
    bool restsOn (std::span<const float> samples) noexcept
    {
        if (! std::ranges::all_of (samples, [] (float sample) { return sample == 0.0f; }))
        {
            silentRun.store (0, std::memory_order_relaxed);
            return false;
        }

        if (isAtFloor() && ! resetRequested && silentRun.load (std::memory_order_relaxed) >= fifo.getNumReadable())
            return true;

        // The ring never holds more, so the count need not grow past it.
        const auto run = std::min (silentRun.load (std::memory_order_relaxed) + (int) samples.size(), fifoCapacity);
        silentRun.store (run, std::memory_order_relaxed);
        return false;
    }

    bool isAtFloor() const noexcept { return level == 0.0 && ! clip; }

    /** The calculating thread, or the message thread while the watcher is not registered with it. True when the
        channel has left the floor. */
    bool calculate (PeakFollower::Clock::time_point now) noexcept
    {
        const auto wasAtFloor = isAtFloor();

        if (resetRequested.exchange (false))
        {
            fifo.reset();
            follower = {};
        }

        std::array<float, windowSize> window;

        for (auto windows = fifo.getNumReadable() / windowSize; windows > 0; --windows)
        {
            fifo.read (window.data(), windowSize);
            follower.process (window, now);
        }

        clip = follower.isClipping();
        level = follower.getLevel();
        return wasAtFloor && ! isAtFloor();
    }

    RingBuffer fifo { fifoCapacity };
    PeakFollower follower;
    std::atomic<double> level { 0.0 };
    std::atomic<bool> clip { false }, resetRequested { false };
    std::atomic<int> silentRun { 0 }; ///< Zeros written last, as far as the producer knows.
};

/** Exists while any watcher has a meter. */
class LevelWatcher::CalcTread
{
public:
    ~CalcTread()
    {
        shouldExit = true;
        wakeCalcThread();
        thread.join();
    }

    void addWatcher (LevelWatcher& watcher)
    {
        const std::scoped_lock guard (lock);
        watchers.push_back (&watcher);
    }

    void removeWatcher (LevelWatcher& watcher)
    {
        const std::scoped_lock guard (lock);
        std::erase (watchers, &watcher);
    }

private:
    void run()
    {
        juce::Thread::setCurrentThreadName ("LevelWatcher");

        while (! shouldExit)
        {
            workWaiting.wait (0);
            workWaiting = 0;

            const auto now = PeakFollower::Clock::now();
            const std::scoped_lock guard (lock);

            for (auto* watcher : watchers)
            {
                // Announced after the levels are stored, so a meter that reads them before the news finds them.
                auto rose = false;

                for (auto& channel : watcher->channels)
                    rose = channel->calculate (now) || rose;

                if (rose)
                    watcher->soundAnnouncer.triggerAsyncUpdate();
            }
        }
    }

    std::mutex lock;
    std::vector<LevelWatcher*> watchers;
    std::atomic<bool> shouldExit { false };
    std::thread thread { [this] { run(); } };
};

LevelWatcher::LevelWatcher (const juce::String& watcherName, int numChannels) : name (watcherName)
{
    for (int i = 0; i < numChannels; ++i)
        channels.push_back (std::make_unique<Channel>());
}

LevelWatcher::~LevelWatcher()
{
    LevelWatcher::deactivate();

    for (auto* meter : std::exchange (meters, {}))
        meter->watcherDeleted();
}

void LevelWatcher::pushSamples (const juce::AudioBuffer<float>& buffer) noexcept
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        pushChannel (buffer.getReadPointer (channel), buffer.getNumSamples(), channel);
}

void LevelWatcher::pushChannel (const float* samples, int numSamples, int channelIndex) noexcept
{
    auto* channel = getActiveChannel (channelIndex);

    if (channel == nullptr || numSamples <= 0)
        return;

    resetDone.store (false, std::memory_order_relaxed);

    // Digital silence on a channel at rest would only wake the calculating thread to find the same floor.
    if (channel->restsOn ({ samples, (size_t) numSamples }))
        return;

    channel->fifo.write (samples, numSamples);

    if (channel->fifo.getNumReadable() >= windowSize)
        wakeCalcThread();
}

void LevelWatcher::resetChannel (int channelIndex) noexcept
{
    if (auto* channel = getActiveChannel (channelIndex); channel != nullptr && channel->level != 0.0)
    {
        channel->resetRequested = true;
        wakeCalcThread();
    }
}

void LevelWatcher::resetLevels() noexcept
{
    if (! active || resetDone.exchange (true))
        return;

    for (auto& channel : channels)
        channel->resetRequested = true;

    wakeCalcThread();
}

double LevelWatcher::getLevel (int channelIndex, bool& clip) const
{
    const auto* channel = getActiveChannel (channelIndex);
    const auto level = channel != nullptr ? channel->level.load() : 0.0;

    clip = channel != nullptr && channel->clip;
    return level;
}

double LevelWatcher::getAverageLevel() const
{
    if (! active || channels.empty())
        return 0.0;

    double sum = 0.0;

    for (const auto& channel : channels)
        sum += channel->level + (channel->clip ? clipWeight : 0.0);

    return sum / getNumChannels();
}

void LevelWatcher::SoundAnnouncer::handleAsyncUpdate()
{
    for (auto* meter : juce::Array<Meter*> (watcher.meters))
        if (watcher.meters.contains (meter))
            meter->soundArrived();
}

void LevelWatcher::addMeter (Meter* meter)
{
    if (meters.addIfNotAlreadyThere (meter) && meters.size() == 1)
        activate();
}

void LevelWatcher::removeMeter (Meter* meter)
{
    if (meters.removeAllInstancesOf (meter) > 0 && meters.isEmpty())
        deactivate();
}

void LevelWatcher::activate()
{
    for (auto& channel : channels)
    {
        channel->resetRequested = true;
        channel->calculate ({});
    }

    calcThread.emplace()->addWatcher (*this);
    active = true;
}

void LevelWatcher::deactivate()
{
    active = false;

    if (calcThread.has_value())
        (*calcThread)->removeWatcher (*this);

    calcThread.reset();
}

LevelWatcher::Channel* LevelWatcher::getActiveChannel (int index) const noexcept
{
    return active && juce::isPositiveAndBelow (index, getNumChannels()) ? channels[(size_t) index].get() : nullptr;
}

} // namespace cmn
