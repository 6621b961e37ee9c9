#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>

namespace vyr
{

/** Hands something that makes sound (a stage list, a chain) from one builder thread to the audio thread, which
    fades from the previous one to it, never waits and never frees one.

    One of the two slots is playing. A single atomic state says who owns the other: the builder while steady,
    whoever claims it first while pending, and the audio thread while it fades.
*/
template <typename Payload>
class HandOver
{
public:
    /** Builder thread. Replaces a payload that has not been taken yet, and waits for a fade to end; what the slot
        held is released here. Returns false, with nothing changed, if shouldStop() turns true first. */
    template <typename StopCheck>
    bool publish (Payload payload, StopCheck shouldStop)
    {
        for (; ! shouldStop(); juce::Thread::sleep (pollMilliseconds))
        {
            auto seen = State::pending;

            if (! state.compare_exchange_strong (seen, State::steady))
            {
                if (seen == State::fading)
                    continue;

                latest = otherSlot (latest);
            }

            slots[latest] = std::move (payload);
            state = State::pending;
            return true;
        }

        return false;
    }

    /** Builder thread. What was last published or installed, whether or not it is playing yet. */
    const Payload& getLatest() const noexcept { return slots[latest]; }

    /** While neither thread is active. Makes the payload current without a fade and releases all others. */
    void install (Payload payload)
    {
        slots = { std::move (payload), Payload {} };
        latest = playing = 0;
        state = State::steady;
    }

    /** Audio thread. If a payload waits, it becomes the current one and the caller starts its fade. */
    bool takePending() noexcept
    {
        auto expected = State::pending;

        if (state != expected || ! state.compare_exchange_strong (expected, State::fading))
            return false;

        playing = otherSlot (playing);
        return true;
    }

    /** Audio thread. */
    const Payload& getCurrent() const noexcept { return slots[playing]; }

    /** Audio thread, only between takePending() and finishFade(). */
    const Payload& getPrevious() const noexcept { return slots[otherSlot (playing)]; }

    /** Audio thread, once for each payload taken. Gives the previous one back to the builder. */
    void finishFade() noexcept { state = State::steady; }

private:
    enum class State
    {
        steady,
        pending,
        fading
    };

    static constexpr int pollMilliseconds = 2;
    static constexpr size_t otherSlot (size_t slot) noexcept { return 1 - slot; }

    std::array<Payload, 2> slots {};
    std::atomic<State> state { State::steady };
    size_t latest = 0;  // the builder's
    size_t playing = 0; // the audio thread's
};

} // namespace vyr
