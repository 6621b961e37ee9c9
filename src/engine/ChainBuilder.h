#pragma once

#include "engine/ChainSwitch.h"
#include "engine/CreateFilter.h"
#include "model/VyrPresetData.h"

namespace vyr
{

/** The thread that makes the chain of a ChainSwitch follow a preset.

    If the chain last handed over has the preset's structure, its values are set while it plays. Otherwise a new one
    is built and handed over. Only the newest request counts, so any number of edits costs no more than the last.
*/
class ChainBuilder : private juce::Thread
{
public:
    struct Request
    {
        /** A copy that nobody else uses. */
        std::shared_ptr<VyrPresetData> preset;

        /** The builder fills in the sample rate. */
        FilterContext context;

        /** Starts afresh even from the same structure, so that nothing rings on from the previous preset. */
        bool forceRebuild;

        /** For a new chain. A request that replaces one still waiting keeps its start at once. */
        ChainSwitch::Start start = ChainSwitch::Start::afterPrevious;
    };

    explicit ChainBuilder (ChainSwitch& chainSwitch) : Thread ("Pool"), target (chainSwitch) {}
    ~ChainBuilder() override { stopThread (-1); }

    /** While no audio runs. Builds the chain before it returns, so that not even the first block is played dry. */
    void prepare (double newSampleRate, int newBlockSize);

    /** While no audio runs. Requests are kept until the next prepare(). */
    void release();

    /** Any thread but the audio thread. Does not wait. */
    void update (Request);

    /** Any thread, the audio thread too, as it neither allocates nor waits: builds the chain of the last request
        afresh, so that nothing rings on and every oscillator starts from its first phase, and hands it over to
        replace, unheard, the one that plays (see ChainSwitch::forgetPlayed()). Nothing without a request. */
    void restart() noexcept;

    /** Whether every request has been dealt with. */
    bool isIdle() const;

    /** Any thread. Waits until isIdle(), or the time is up, or at once while unprepared; returns whether it is. Neither
       locks for long nor allocates, so a render that need not keep time may call it on the audio thread, but only while
       no switch is fading there: a new chain waits for that to end. */
    bool waitUntilIdle (int timeoutMs) const noexcept;

private:
    void run() override;
    bool takeRequest();
    void serveRequest();
    void setValues (const VyrFilterChain&) const;
    ChainSwitch::Chain build();
    bool isSuperseded (const VyrFilterChain*) const;

    ChainSwitch& target;
    double sampleRate = 0.0;
    int blockSize = 0;

    /** Belongs to the builder thread while that runs. */
    std::optional<Request> current;

    juce::CriticalSection lock;
    std::optional<Request> waiting;
    bool isServing = false;
    std::atomic<bool> restartWanted { false };

    mutable juce::WaitableEvent served;
};

} // namespace vyr
