#include "widgets/controls/LobbyBackButton.h"

#include "res/Icons.h"
#include "widgets/look/BaseLookAndFeel.h"
#include "widgets/look/SvgIcons.h"

namespace cmn
{

LobbyBackButton::LobbyBackButton (juce::Colour colour)
    : juce::DrawableButton ({}, juce::DrawableButton::ImageFitted),
      iconColour (colour)
{
    setOpaque (false);
    updateIcon();
}

void LobbyBackButton::updateIcon()
{
    effectiveColour =
        iconColour.getAlpha() != 0 ? iconColour : currentLookAndFeel().textColour.withAlpha ((juce::uint8) 204);
    icon = nullptr;

    if (auto svg = loadSvgResource (res::iconBack))
        icon = createRecolouredDrawable (svg.get(), effectiveColour);
}

juce::Rectangle<int> LobbyBackButton::iconArea (int w, int h)
{
    return { w / 8, h / 8, juce::jmax (0, w - 2 * (w / 8)), juce::jmax (0, h - 2 * (h / 8)) };
}

void LobbyBackButton::lookAndFeelChanged()
{
    updateIcon();
    repaint();
}

void LobbyBackButton::paintButton (juce::Graphics& g, bool mouseOver, bool pressed)
{
    if (icon == nullptr)
        return;

    const auto opacity = mouseOver ? (pressed ? 0.2f : 0.5f) : 1.0f;
    icon->drawWithin (g, iconArea (getWidth(), getHeight()).toFloat(),
                      juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, opacity);
}

} // namespace cmn
