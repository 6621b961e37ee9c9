#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace vyr
{

/** The gain of a knob at 0..1 that is linear in decibels, and cuts as far as it boosts. */
inline float levelKnobGain (float position, float mostDecibels = 20.0f) noexcept
{
    return juce::Decibels::decibelsToGain ((2.0f * position - 1.0f) * mostDecibels);
}

} // namespace vyr
