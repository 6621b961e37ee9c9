#include "model/VyrGroupInfo.h"

#include "model/CatalogueText.h"

namespace vyr
{

void VyrGroupInfo::loadFromXml (const juce::XmlElement& xml)
{
    id = xml.getIntAttribute ("id");
    name = getTranslatedAttribute (xml, "name");
    shortName = xml.getStringAttribute ("s_name");
    colour = juce::Colour::fromString (xml.getStringAttribute ("colour"));
    effects.clear();

    for (const auto* child : xml.getChildWithTagNameIterator ("effect"))
    {
        auto effect = std::make_shared<VyrEffectInfo> (this);
        effect->loadFromXml (*child);

        if (effect->getVersion() == 0)
            continue;

        const auto held = std::ranges::find (effects, effect->getTypeId(), &VyrEffectInfo::getTypeId);

        if (held == effects.end())
            effects.push_back (std::move (effect));
        else if (effect->getVersion() > (*held)->getVersion())
            *held = std::move (effect);
    }
}

} // namespace vyr
