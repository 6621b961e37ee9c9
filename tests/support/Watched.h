#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace test
{

/** A time-out, for what the test holds, that no test waits for: ten minutes. */
inline constexpr int beyondAnyTestMs = 600000;

/** Runs the action on the calling thread, while something that the test holds would keep it waiting for good, and
    tells whether it returned by itself. A watcher lets go of what holds it once it has not returned after a generous
    wait, so that a fault fails the test instead of hanging it. The letting go is called on the watcher's thread.
*/
template <typename Action, typename LetGo>
[[nodiscard]] bool returnsWhileHeld (Action&& action, LetGo&& letGo,
                                     std::chrono::seconds patience = std::chrono::seconds (30))
{
    juce::WaitableEvent returned;
    std::atomic<bool> rescued { false };
    std::thread watcher (
        [&]
        {
            if (! returned.wait ((int) std::chrono::milliseconds (patience).count()))
            {
                rescued = true;
                letGo();
            }
        });

    action();
    returned.signal();
    watcher.join();
    return ! rescued;
}

} // namespace test
