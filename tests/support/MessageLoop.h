#pragma once

#include <juce_events/juce_events.h>

#include <chrono>
#include <thread>

namespace test
{

/** Takes a step until the condition holds. False when it still does not after the patience. */
template <typename Condition, typename Step>
[[nodiscard]] bool stepUntil (Condition&& condition, std::chrono::seconds patience, Step&& step)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;

    while (! condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;

        step();
    }

    return true;
}

/** Runs the message loop until the condition holds. False when it still does not after a generous wait. */
template <typename Condition>
[[nodiscard]] bool waitUntil (Condition&& condition, std::chrono::seconds patience = std::chrono::seconds (30))
{
    return stepUntil (condition, patience, [] { juce::MessageManager::getInstance()->runDispatchLoopUntil (1); });
}

/** Waits for a condition that other threads bring about, without running the message loop: what they post meanwhile
    stays queued. False when it still does not hold after a generous wait. */
template <typename Condition>
[[nodiscard]] bool waitHoldingMessages (Condition&& condition,
                                        std::chrono::seconds patience = std::chrono::seconds (30))
{
    return stepUntil (condition, patience, [] { std::this_thread::sleep_for (std::chrono::milliseconds (1)); });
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
