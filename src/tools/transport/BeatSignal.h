#pragma once

#include <atomic>
#include <cstdint>

namespace vyr
{

/** The beats that the rhythm player plays, counted for whoever wants to start in time with them.

    The audio thread only adds to an atomic count, so it never takes a lock nor wakes anyone. A listener notes the
    count, or simply asks for the next beat, and sleeps in short steps until the count moves on: it learns of a beat
    within about a millisecond of its block.
*/
class BeatSignal
{
public:
    using Count = std::uint64_t;

    /** Audio thread, or any other: one more beat. Never waits. */
    void signal() noexcept { beats.fetch_add (1, std::memory_order_release); }

    /** Any thread: the beats counted so far. */
    Count getCount() const noexcept { return beats.load (std::memory_order_acquire); }

    /** Any thread but the audio thread: waits until the count passes the one seen, at most for the time given. True
        when a beat came.
    */
    bool waitForBeatAfter (Count seen, int timeoutMilliseconds) const;

    /** Any thread but the audio thread: waits for the first beat from now, at most for the time given. */
    bool waitForNextBeat (int timeoutMilliseconds) const { return waitForBeatAfter (getCount(), timeoutMilliseconds); }

private:
    std::atomic<Count> beats { 0 };
    static_assert (std::atomic<Count>::is_always_lock_free);
};

} // namespace vyr
