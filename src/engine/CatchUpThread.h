#pragma once

#include <juce_core/juce_core.h>

namespace vyr
{

/** Does for the audio thread what would otherwise wait for the message thread, and lets it wait until that is done.
    For a render that runs faster than real time, in which changes must be heard in the block that brings them.
*/
class CatchUpThread : private juce::Thread
{
public:
    /** Starts the thread, on which the work runs. */
    explicit CatchUpThread (std::function<void()> work);
    ~CatchUpThread() override;

    /** Audio thread. Neither locks nor allocates. Returns false if the work has not ended within the time. */
    bool runAndWait (int timeoutMs) noexcept;

private:
    void run() override;

    const std::function<void()> work;
    std::atomic<std::uint64_t> numAsked { 0 }, numDone { 0 };
    juce::WaitableEvent done;
};

} // namespace vyr
