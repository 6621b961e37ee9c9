#pragma once

#include "model/VyrEffectInfo.h"

namespace vyr
{

/** A group of the catalogue, such as the amplifiers. Read-only once loaded. */
class VyrGroupInfo
{
public:
    VyrGroupInfo() = default;

    /** Reads a "group" element. Of entries with the same type id the highest version is kept, in the place of the
        first; an entry of version 0 is dropped. */
    void loadFromXml (const juce::XmlElement&);

    int getId() const noexcept { return id; }
    const juce::String& getName() const noexcept { return name; }
    const juce::String& getShortName() const noexcept { return shortName; }

    /** Transparent if the group has none. */
    juce::Colour getColour() const noexcept { return colour; }
    const EffectList& getEffects() const noexcept { return effects; }

private:
    int id = 0;
    juce::String name, shortName;
    juce::Colour colour;
    EffectList effects;

    JUCE_DECLARE_NON_COPYABLE (VyrGroupInfo)
};

} // namespace vyr
