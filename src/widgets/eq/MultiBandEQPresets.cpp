#include "widgets/eq/MultiBandEQPresets.h"

#include "base/AppServices.h"

namespace cmn
{

MultiBandEQPresets::MultiBandEQPresets (std::shared_ptr<MultiBandEQ> eqToUse)
    : PresetsDialog (juce::translate ("EQ")),
      eq (std::move (eqToUse))
{
    jassert (eq != nullptr);
}

std::vector<std::shared_ptr<MultiBandEQPresets::EQPreset>>::iterator MultiBandEQPresets::find (const juce::String& name)
{
    return std::ranges::find_if (presets, [&] (const auto& preset) { return preset->name == name; });
}

void MultiBandEQPresets::loadPresetList()
{
    presets.clear();
    const auto stored = AppServices::get().getSettings().getXmlValue (settingsKey);

    if (stored == nullptr)
        return;

    for (const auto* child : stored->getChildWithTagNameIterator ("preset"))
    {
        if (const auto name = child->getStringAttribute ("name"); name.isNotEmpty())
        {
            presets.push_back (std::make_shared<EQPreset> (name, *child));
            presetNames.add (name);
        }
    }
}

void MultiBandEQPresets::savePresetList()
{
    juce::XmlElement root (settingsKey);

    for (const auto& preset : presets)
    {
        if (preset->name.isEmpty())
            continue;

        auto* element = new juce::XmlElement (*preset->state);
        element->setAttribute ("name", preset->name);
        root.addChildElement (element);
    }

    auto& settings = AppServices::get().getSettings();
    settings.setValue (settingsKey, &root);
    settings.saveIfNeeded();
}

bool MultiBandEQPresets::savePreset (const juce::String& name)
{
    juce::XmlElement element ("preset");
    element.setAttribute ("name", name);
    eq->saveState (element);

    if (const auto existing = find (name); existing != presets.end())
        (*existing)->state = std::make_unique<juce::XmlElement> (element);
    else
        presets.push_back (std::make_shared<EQPreset> (name, element));

    return true;
}

bool MultiBandEQPresets::loadPreset (const juce::String& name)
{
    const auto preset = find (name);

    if (preset == presets.end())
        return false;

    eq->loadState (*(*preset)->state);
    return true;
}

bool MultiBandEQPresets::deletePreset (const juce::String& name)
{
    const auto preset = find (name);

    if (preset == presets.end())
        return false;

    presets.erase (preset);
    return true;
}

} // namespace cmn
