#pragma once

#include <juce_events/juce_events.h>

namespace cmn
{

/** Runs the work on the message thread and waits for its result, giving up with a default value as soon as the calling
    thread is asked to exit. So a window that waits for this thread while it closes cannot deadlock with it. Any
    thread; on the message thread the work runs at once.
*/
template <typename Result, typename Work>
Result callOnMessageThread (Work&& work)
{
    if (juce::MessageManager::existsAndIsCurrentThread())
        return work();

    struct Call
    {
        juce::WaitableEvent done;
        Result result {};
    };

    const auto call = std::make_shared<Call>();
    juce::MessageManager::callAsync (
        [call, work = std::forward<Work> (work)]
        {
            call->result = work();
            call->done.signal();
        });

    constexpr int pollMs = 20;

    while (! call->done.wait (pollMs))
        if (juce::Thread::currentThreadShouldExit())
            return {};

    return call->result;
}

} // namespace cmn
