#include "widgets/controls/SvgDrawableButton.h"

#include "widgets/look/BaseLookAndFeel.h"
#include "widgets/look/SvgButtonImages.h"

namespace cmn
{

namespace
{
constexpr float defaultEdgeProportion = 0.15f, largestInset = 0.3f;
constexpr int tallestCaption = 16;
} // namespace

SvgDrawableButton::SvgDrawableButton (int icon, int opacityPercent)
    : SvgDrawableButton (icon, defaultEdgeProportion, ImageFitted, (float) opacityPercent / 100.0f, false)
{
}

SvgDrawableButton::SvgDrawableButton (int icon, float edge, ButtonStyle buttonStyle, float initialOpacity, bool fill)
    : DrawableButton ({}, buttonStyle),
      iconResourceId (icon),
      opacity (initialOpacity),
      edgeProportion (edge),
      fillWhenOn (fill)
{
    rebuildImages();
}

void SvgDrawableButton::setIcon (int icon)
{
    iconResourceId = icon;
    rebuildImages();
}

void SvgDrawableButton::rebuildImages()
{
    const auto images =
        createSvgButtonImages (iconResourceId, opacity, fillWhenOn || getStyle() == ImageOnButtonBackground);
    const juce::DrawableComposite blank; // The base insists on a normal image.

    setImages (images.normal != nullptr ? images.normal.get() : &blank, nullptr, nullptr, nullptr,
               images.normalOn.get());
}

void SvgDrawableButton::setOpacity (float newOpacity)
{
    newOpacity = juce::jlimit (0.0f, 1.0f, newOpacity);

    if (std::exchange (opacity, newOpacity) != newOpacity)
        setIcon (iconResourceId);
}

void SvgDrawableButton::setToggledBackgroundColour (juce::Colour colour)
{
    if (fillWhenOn && onFillColour == colour)
        return;

    fillWhenOn = true;
    onFillColour = colour;
    setIcon (iconResourceId);
}

void SvgDrawableButton::setToggleStyle (bool withOutline)
{
    if (getStyle() == ImageOnButtonBackground && outlined == withOutline)
        return;

    outlined = withOutline;
    setButtonStyle (ImageOnButtonBackground);
    setIcon (iconResourceId);
}

void SvgDrawableButton::lookAndFeelChanged()
{
    setIcon (iconResourceId);
}

void SvgDrawableButton::clicked()
{
    setState (buttonNormal);
    repaint();
}

juce::Rectangle<float> SvgDrawableButton::getImageBounds() const
{
    auto area = getLocalBounds();

    if (getStyle() == ImageStretched)
        return area.toFloat();

    const auto edge = proportionOfHeight (edgeProportion);
    auto insetX = std::min (proportionOfWidth (largestInset), edge);
    auto insetY = std::min (proportionOfHeight (largestInset), edge);

    if (getStyle() == ImageOnButtonBackground)
    {
        insetX = std::max (getWidth() / 4, insetX);
        insetY = std::max (getHeight() / 4, insetY);
    }
    else if (getStyle() == ImageAboveTextLabel)
    {
        area.removeFromBottom (std::min (proportionOfHeight (0.1f), tallestCaption));
    }

    return area.reduced (insetX, insetY).toFloat();
}

void SvgDrawableButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    auto& look = currentLookAndFeel();

    if (getStyle() == ImageOnButtonBackground)
    {
        look.drawToggleButton (g, *this, outlined, highlighted, down, onFillColour);
    }
    else if (getToggleState() && fillWhenOn)
    {
        const auto usesAccent = onFillColour.isTransparent();
        const auto accent = look.getButtonColours (isEnabled(), true, hasKeyboardFocus (false), down, highlighted).fill;

        look.fillButtonFace (g, usesAccent ? accent : onFillColour, getWidth(), getHeight(), usesAccent);
    }
    else
    {
        look.drawDrawableButton (g, *this, highlighted, down);
    }
}

} // namespace cmn
