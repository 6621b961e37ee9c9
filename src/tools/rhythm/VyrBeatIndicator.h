#pragma once

#include "tools/panel/VyrBaseIndicator.h"

namespace vyr
{

class VyrTransport;
class VyrRhythmPlayer;

/** The bar and beat of the running rhythm player in segment digits, "bar:beat", or the beat alone for the metronome.

    A thread of its own reads the player's position feed every 25 ms and repaints when the bar or the beat changes. The
    shape is fixed for the indicator's life: a pattern of another shape gets a new indicator. Message thread, but for
    what the base allows from any thread.
*/
class VyrBeatIndicator : public VyrBaseIndicator, private juce::Thread
{
public:
    /** Bars of 0 or fewer show no bar digits. */
    VyrBeatIndicator (VyrTransport&, int bars, int beatsPerBar, int beatUnit);
    ~VyrBeatIndicator() override;

    struct BarAndBeat
    {
        int bar = 0, beat = 0; ///< Both from 0.
        bool operator== (const BarAndBeat&) const = default;
    };

    /** Where a position in sequencer ticks lies in a pattern of this metre. */
    static BarAndBeat locate (juce::int64 ticks, int beatsPerBar, int beatUnit) noexcept;

    void updateDigits() override;

    int getBars() const noexcept { return bars; }
    /** The bars as given to the constructor: negative, or 0, for a display without bar digits. */
    int getBarCount() const noexcept { return showBars ? bars : -bars; }
    int getBeatsPerBar() const noexcept { return beatsPerBar; }
    int getBeatUnit() const noexcept { return beatUnit; }
    const juce::String& getMask() const noexcept { return currentMask; }
    std::vector<int> getDigits() const;

private:
    void run() override;

    std::shared_ptr<const std::atomic<juce::int64>> position; // never the player itself: see getPlayPositionFeed
    const bool showBars;
    const int bars, beatsPerBar, beatUnit;
    const int barDigits, beatDigits;
    BarAndBeat current;
};

} // namespace vyr
