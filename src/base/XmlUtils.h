#pragma once

#include <juce_core/juce_core.h>

namespace cmn
{

/** JUCE reads "inf" and "nan" as numbers; here they give the fallback, as a missing attribute does. */
inline double getFiniteAttribute (const juce::XmlElement& element, juce::StringRef name, double fallback)
{
    const auto value = element.getDoubleAttribute (name, fallback);
    return std::isfinite (value) ? value : fallback;
}

} // namespace cmn
