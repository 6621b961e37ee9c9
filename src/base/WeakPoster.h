#pragma once

#include <juce_events/juce_events.h>

namespace cmn
{

/** Posts work to the message thread, and drops it if the object that has this as a member has gone by then.

    Unlike a juce::WeakReference it may be used by several threads at once, though not by the audio thread. Delete it
    on the message thread or under a juce::MessageManagerLock.
*/
class WeakPoster
{
public:
    WeakPoster() = default;

    void post (std::function<void()> work) const
    {
        juce::MessageManager::callAsync (
            [owner = std::weak_ptr (lifetime), work = std::move (work)]
            {
                if (! owner.expired())
                    work();
            });
    }

private:
    const std::shared_ptr<bool> lifetime = std::make_shared<bool>();

    JUCE_DECLARE_NON_COPYABLE (WeakPoster)
};

} // namespace cmn
