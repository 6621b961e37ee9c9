#include "widgets/look/SvgIcons.h"

#include "base/TextResource.h"

namespace cmn
{

namespace
{
template <typename Change>
std::unique_ptr<juce::Drawable> createWithChangedShapes (const juce::XmlElement* svg, Change&& change)
{
    if (svg == nullptr)
        return nullptr;

    const auto copy = *svg;

    for (auto* shape : copy.getChildIterator())
        if (! shape->isTextElement())
            change (*shape);

    return juce::Drawable::createFromSVG (copy);
}

void setOpacity (juce::XmlElement& shape, float opacity)
{
    for (const auto* attribute : { "fill-opacity", "stroke-opacity" })
        shape.setAttribute (attribute, juce::String (opacity));
}

void recolour (juce::XmlElement& shape, juce::Colour colour)
{
    if (colour == juce::Colours::transparentBlack)
        return;

    for (const auto* paint : { "fill", "stroke" })
        if (const auto& value = shape.getStringAttribute (paint); value.isEmpty() || value == "#000000")
            shape.setAttribute (paint, "#" + colour.toDisplayString (false));

    if (! colour.isTransparent() && ! colour.isOpaque())
        setOpacity (shape, colour.getFloatAlpha());
}
} // namespace

std::unique_ptr<juce::XmlElement> loadSvgResource (int resourceId)
{
    return juce::parseXMLIfTagMatches (loadTextResource (resourceId), "svg");
}

std::unique_ptr<juce::Drawable> createRecolouredDrawable (const juce::XmlElement* svg, juce::Colour colour)
{
    return createWithChangedShapes (svg, [colour] (juce::XmlElement& shape) { recolour (shape, colour); });
}

std::unique_ptr<juce::Drawable> createDrawableWithOpacity (const juce::XmlElement* svg, float opacity)
{
    const auto fade = [opacity] (juce::XmlElement& shape)
    {
        if (opacity != 1.0f)
            setOpacity (shape, opacity);
    };

    return createWithChangedShapes (svg, fade);
}

std::unique_ptr<juce::Drawable> createSvgIcon (int resourceId, float opacity)
{
    return createDrawableWithOpacity (loadSvgResource (resourceId).get(), opacity);
}

std::unique_ptr<juce::Drawable> createRecolouredSvgIcon (int resourceId, juce::Colour colour)
{
    return createRecolouredDrawable (loadSvgResource (resourceId).get(), colour);
}

} // namespace cmn
