#pragma once

#include <juce_core/juce_core.h>

namespace vyr
{

/** Lets another thread take something away from the audio thread without a lock: it clears the atomic through which
    the audio thread finds the thing, and then waits for the block that may still be using it. */
class BlockFence
{
public:
    /** Held by the audio thread for the length of a block, from before it reads any such atomic. */
    class Scope
    {
    public:
        explicit Scope (BlockFence& fenceToHold) noexcept : fence (fenceToHold) { ++fence.count; }
        ~Scope() { ++fence.count; }

    private:
        BlockFence& fence;

        JUCE_DECLARE_NON_COPYABLE (Scope)
    };

    void waitForCurrentBlock() const
    {
        for (const unsigned seen = count; seen % 2 != 0 && count == seen;)
            juce::Thread::sleep (1);
    }

private:
    /** Odd during a block. */
    std::atomic<unsigned> count { 0 };
};

} // namespace vyr
