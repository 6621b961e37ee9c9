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

SvgDrawableButton::SvgDrawableButton (int iconResourceId, int opacityPercent)
    : SvgDrawableButton (iconResourceId, defaultEdgeProportion, ImageFitted, (float) opacityPercent / 100.0f, false)
{
}

SvgDrawableButton::SvgDrawableButton (int iconResourceId, float edgeProportion, ButtonStyle buttonStyle, float opacity,
                                      bool fillWhenOn)
    : DrawableButton ({}, buttonStyle),
      iconId (iconResourceId),
      iconOpacity (opacity),
      edgeInset (edgeProportion),
      fillsWhenOn (fillWhenOn)
{
    rebuildImages();
}

void SvgDrawableButton::setIcon (int iconResourceId)
{
    iconId = iconResourceId;
    rebuildImages();
}

void SvgDrawableButton::rebuildImages()
{
    const auto images =
        createSvgButtonImages (iconId, iconOpacity, fillsWhenOn || getStyle() == ImageOnButtonBackground);
    const juce::DrawableComposite blank; // The base insists on a normal image.

    setImages (images.normal != nullptr ? images.normal.get() : &blank, nullptr, nullptr, nullptr,
               images.normalOn.get());
}

void SvgDrawableButton::setOpacity (float opacity)
{
    opacity = juce::jlimit (0.0f, 1.0f, opacity);

    if (std::exchange (iconOpacity, opacity) != opacity)
        setIcon (iconId);
}

void SvgDrawableButton::setToggledBackgroundColour (juce::Colour colour)
{
    if (fillsWhenOn && onFillColour == colour)
        return;

    fillsWhenOn = true;
    onFillColour = colour;
    setIcon (iconId);
}

void SvgDrawableButton::setToggleStyle (bool outlined)
{
    if (getStyle() == ImageOnButtonBackground && hasOutline == outlined)
        return;

    hasOutline = outlined;
    setButtonStyle (ImageOnButtonBackground);
    setIcon (iconId);
}

void SvgDrawableButton::lookAndFeelChanged()
{
    setIcon (iconId);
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

    const auto edge = proportionOfHeight (edgeInset);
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
        look.drawToggleButton (g, *this, hasOutline, highlighted, down, onFillColour);
    }
    else if (getToggleState() && fillsWhenOn)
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
