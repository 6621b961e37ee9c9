#include "tools/rhythm/VyrBeatIndicator.h"

#include "tools/rhythm/VyrRhythmPlayer.h"

namespace vyr
{

namespace
{
constexpr int pollMilliseconds = 25;
constexpr int ticksPerWholeNote = 4 * ticksPerQuarter;

int digitsOfBars (bool showBars, int bars)
{
    if (! showBars)
        return 0;
    return bars < 10 ? 1 : bars < 100 ? 2 : 3;
}

/** The decimal digits of a number, as many as asked for, most significant first. */
void appendDigits (std::vector<int>& digits, int value, int count)
{
    for (int place = count; --place >= 0;)
    {
        int divisor = 1;
        for (int i = 0; i < place; ++i)
            divisor *= 10;
        digits.push_back (place == count - 1 ? value / divisor : (value / divisor) % 10);
    }
}
} // namespace

VyrBeatIndicator::VyrBeatIndicator (VyrTransport& transport, int barCount, int beats, int unit)
    : juce::Thread ("Show beats"),
      showBars (barCount > 0),
      bars (std::abs (barCount)),
      beatsPerBar (std::max (1, beats)),
      beatUnit (std::max (1, unit)),
      barDigits (digitsOfBars (showBars, bars)),
      beatDigits (beatsPerBar < 10 ? 1 : 2)
{
    if (auto* rhythm = dynamic_cast<VyrRhythmPlayer*> (transport.getPlayer (VyrTransport::Tool::rhythm)))
        position = rhythm->getPlayPositionFeed();

    digitValues.assign ((size_t) (barDigits + beatDigits), 0);
    referenceMask = minutesMask;
    currentMask = juce::String::repeatedString ("-", barDigits) + (barDigits > 0 ? ":" : "")
                  + juce::String::repeatedString ("-", beatDigits);

    setTooltip (barDigits > 0 ? juce::translate ("bar") + " : " + juce::translate ("beat") : juce::translate ("beat"));
    setWantsKeyboardFocus (false);
    updateDigits();
    startThread();
}

VyrBeatIndicator::~VyrBeatIndicator()
{
    signalThreadShouldExit();
    notify();
    waitForThreadToExit (-1);
}

VyrBeatIndicator::BarAndBeat VyrBeatIndicator::locate (juce::int64 ticks, int beats, int unit) noexcept
{
    const juce::int64 ticksPerBeat = ticksPerWholeNote / std::max (1, unit);
    const juce::int64 ticksPerBar = std::max (1, beats) * ticksPerBeat;
    const auto position = ticks - patternStartTick;
    const auto bar = position / ticksPerBar;
    return { (int) bar, (int) ((position - bar * ticksPerBar) / ticksPerBeat) };
}

void VyrBeatIndicator::run()
{
    while (! threadShouldExit())
    {
        const auto ticks = position != nullptr ? position->load() : patternStartTick;
        const auto now = locate (ticks, beatsPerBar, beatUnit);

        bool changed = false;
        {
            const juce::ScopedLock sl (digitsLock);
            changed = std::exchange (current, now) != now;
        }

        if (changed)
            updateDigits();

        wait (pollMilliseconds);
    }
}

void VyrBeatIndicator::updateDigits()
{
    {
        const juce::ScopedLock sl (digitsLock);
        digitValues.clear();
        if (barDigits > 0)
            appendDigits (digitValues, current.bar + 1, barDigits);
        appendDigits (digitValues, current.beat + 1, beatDigits);
    }
    triggerAsyncUpdate();
}

std::vector<int> VyrBeatIndicator::getDigits() const
{
    const juce::ScopedLock sl (digitsLock);
    return digitValues;
}

} // namespace vyr
