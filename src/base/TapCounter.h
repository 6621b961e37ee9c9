#pragma once

#include <juce_core/juce_core.h>

#include <deque>

namespace cmn
{

/** Turns taps on a button into a tempo. The owner resets it to the current tempo before a tap that finds it timed out.
 */
class TapCounter
{
public:
    static constexpr double minBpm = 30.0, maxBpm = 320.0;

    /** Gives the time in milliseconds. */
    using Clock = std::function<double()>;

    explicit TapCounter (double initialBpm, Clock = juce::Time::getMillisecondCounterHiRes);

    void reset (double newBpm);

    /** Whether the last tap is too long ago for the next one to continue its sequence. */
    bool isTimedOut() const;

    /** Returns the tempo, which the fifth tap of a sequence is the first to change. */
    double tap();

private:
    std::optional<double> getMeanTempo() const;

    Clock clock;
    std::deque<double> intervals;
    double lastTapTime, bpm;
};

} // namespace cmn
