#include "tools/looper/LooperSettings.h"

#include "base/SafeXml.h"

namespace vyr::LooperSettings
{

juce::String toXmlText (const std::vector<LayerSettings>& layers)
{
    juce::XmlElement root ("looper.layers");

    for (const auto& layer : layers)
    {
        auto* const child = root.createNewChildElement ("layer");
        child->setAttribute ("name", layer.name);
        child->setAttribute ("file", layer.file == juce::File() ? juce::String() : layer.file.getFullPathName());
        child->setAttribute ("colour", juce::String::toHexString ((juce::int64) layer.colour));
        child->setAttribute ("level", layer.level);
        child->setAttribute ("pan", layer.pan);
        child->setAttribute ("mute", layer.mute ? "1" : "0");
        child->setAttribute ("solo", layer.solo ? "1" : "0");
    }

    return root.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
}

std::vector<LayerSettings> fromXmlText (const juce::String& text)
{
    std::vector<LayerSettings> layers;
    const auto root = cmn::SafeXml::parse (text);

    if (root == nullptr || ! root->hasTagName ("looper.layers"))
        return layers;

    for (const auto* child : root->getChildWithTagNameIterator ("layer"))
    {
        LayerSettings layer;
        layer.name = child->getStringAttribute ("name");
        const auto path = child->getStringAttribute ("file");
        layer.file = juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();

        if (child->hasAttribute ("colour"))
            layer.colour = (juce::uint32) child->getStringAttribute ("colour").getHexValue64();

        const auto finite = [] (double value) { return std::isfinite (value) ? value : 0.0; };
        layer.level = finite (child->getDoubleAttribute ("level"));
        layer.pan = finite (child->getDoubleAttribute ("pan"));
        layer.mute = child->getIntAttribute ("mute") != 0;
        layer.solo = child->getIntAttribute ("solo") != 0;
        layers.push_back (std::move (layer));
    }

    std::stable_sort (layers.begin(), layers.end(),
                      [] (const auto& a, const auto& b) { return a.name.compare (b.name) < 0; });
    return layers;
}

int getLargestNumber (const std::vector<LayerSettings>& layers)
{
    int largest = 0;

    for (const auto& layer : layers)
        largest = juce::jmax (largest, layer.name.getIntValue());

    return largest;
}

juce::uint32 pickColour (const std::vector<juce::uint32>& taken)
{
    constexpr juce::uint32 palette[] { 0xFF65CC27, 0xFFFAD11C, 0xFFB55FD2, 0xFFF5A41C,
                                       0xFF00BBD4, 0xFFF34F48, 0xFF3D97F5, 0xFF008080 };

    for (const auto lightening : { 0.0, 0.3, 0.6, 0.9 })
    {
        for (const auto base : palette)
        {
            const auto lighten = [lightening] (juce::uint32 channel)
            { return (juce::uint32) (255.0 - (255.0 - (double) channel) / (1.0 + lightening)); };

            const auto candidate = (base & 0xFF000000) | (lighten ((base >> 16) & 0xFF) << 16)
                                   | (lighten ((base >> 8) & 0xFF) << 8) | lighten (base & 0xFF);

            if (std::find (taken.begin(), taken.end(), candidate) == taken.end())
                return candidate;
        }
    }

    return 0xFFFF000F; // red at the hue 0.99
}

double thresholdToPercent (float threshold)
{
    return (double) ((threshold - 0.0001f) * 100.0f / 0.0099f);
}

float percentToThreshold (double percent)
{
    return (float) percent * 0.0099f / 100.0f + 0.0001f;
}

} // namespace vyr::LooperSettings
