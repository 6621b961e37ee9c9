#pragma once

#include "model/VyrEffectFactory.h"

namespace vyr
{

/** Reads presets that are written out in words, as the head of factory-presets.txt describes.

    Throws std::runtime_error, naming the line, for an unknown name or a value that the parameter cannot take.
*/
std::vector<std::shared_ptr<VyrPresetData>> parsePresetText (const juce::String& text, const VyrEffectFactory&);

} // namespace vyr
