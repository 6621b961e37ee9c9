#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace cmn
{

/** The law of every fader, between its position from 0 to 1 and a level.

    It is built on the natural logarithm, not on log10: level = 20 ln (position) + maxDb. That spreads the useful levels
    over the travel, and stored settings rely on it.
*/
struct FaderTaper
{
    double maxDb = 6.0;    ///< At the top of the travel.
    double minDb = -100.0; ///< This level and all below it are silence.

    double gainToDb (double position) const { return position > 0.0 ? 20.0 * std::log (position) + maxDb : minDb; }
    double dbToGain (double level) const { return level > minDb ? std::exp ((level - maxDb) * 0.05) : 0.0; }

    /** Levels are shown, set and compared in tenths of a decibel. */
    static int toTenths (double level) { return juce::roundToInt (level * 10.0); }

    /** "+3.5", "-12.0" or "-inf". */
    static juce::String toText (double level, int decimalPlaces)
    {
        return juce::Decibels::toString (level, decimalPlaces, -100.0, false, "-inf");
    }
};

} // namespace cmn
