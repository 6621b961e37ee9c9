#pragma once

#include <juce_core/juce_core.h>

namespace vyr
{

/** A text attribute of the catalogue that the user reads in their own language. */
inline juce::String getTranslatedAttribute (const juce::XmlElement& element, juce::StringRef name)
{
    const auto text = element.getStringAttribute (name).trim();
    return text.isEmpty() ? text : juce::translate (text);
}

} // namespace vyr
