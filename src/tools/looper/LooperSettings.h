#pragma once

#include <juce_core/juce_core.h>

namespace vyr
{

/** The stored form of the looper's layers and the choice of a new layer's colour. */
namespace LooperSettings
{
inline constexpr juce::uint32 defaultColour = 0xFFFF4500;

struct LayerSettings
{
    juce::String name;
    juce::File file;
    juce::uint32 colour = defaultColour;
    double level = 0.0, pan = 0.0;
    bool mute = false, solo = false;
};

/** The "looper.layers" element as text, in list order. */
juce::String toXmlText (const std::vector<LayerSettings>&);

/** Sorted by name in plain character order, so "10" comes before "2". Bad text gives no layers. */
std::vector<LayerSettings> fromXmlText (const juce::String&);

/** The largest number that a name starts with, 0 for none. */
int getLargestNumber (const std::vector<LayerSettings>&);

/** The first of the palette's colours, lightened in four steps, that no layer has. */
juce::uint32 pickColour (const std::vector<juce::uint32>& taken);

/** The threshold's stored percentage of its range, and back. */
double thresholdToPercent (float threshold);
float percentToThreshold (double percent);
} // namespace LooperSettings

} // namespace vyr
