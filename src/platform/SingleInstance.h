#pragma once

#include "platform/FileDescriptor.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <thread>

namespace platform
{

/** Finds out whether this user already runs the program, and carries a later start's message to the first.

    The two meet on a socket that the system frees when its process ends, so a crash leaves nothing stale behind. Each
    side talks only to a process of its own user.
*/
class SingleInstance
{
public:
    /** Called on this object's own thread. False, from an instance that is ending, makes the sender wait and retry. */
    using Receiver = std::function<bool (const juce::String& message)>;

    /** Hands the message to the running instance with the same key or, with none there, becomes that instance. */
    SingleInstance (const juce::String& key, const juce::String& message, Receiver);
    ~SingleInstance();

    /** True when another instance has taken the message and this one should end. */
    bool hasHandedOver() const noexcept { return handedOver; }

private:
    void serve() const;

    Receiver receiver;
    FileDescriptor listener;
    std::thread server;
    bool handedOver = false;

    JUCE_DECLARE_NON_COPYABLE (SingleInstance)
};

} // namespace platform
