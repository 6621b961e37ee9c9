#pragma once

#include <juce_events/juce_events.h>

#include <chrono>

namespace test
{

/** Runs the message loop until the condition holds. False when it still does not after a generous wait. */
template <typename Condition>
[[nodiscard]] bool waitUntil (Condition&& condition, std::chrono::seconds patience = std::chrono::seconds (30))
{
    const auto deadline = std::chrono::steady_clock::now() + patience;

    while (! condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;

        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    return true;
}

/** Runs everything that has been posted to the message thread so far. */
inline void deliverPostedMessages()
{
    const auto reached = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([reached] { *reached = true; });

    if (! waitUntil ([&] { return *reached; }))
        throw std::runtime_error ("The message loop has stopped");
}

} // namespace test
