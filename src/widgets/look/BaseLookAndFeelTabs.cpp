#include "widgets/controls/SvgDrawableButton.h"
#include "widgets/look/BaseLookAndFeel.h"
#include "widgets/look/DrawUtils.h"

#include "res/Icons.h"

namespace cmn
{

namespace
{
/** Text on a vertical bar has its feet towards the content. */
juce::AffineTransform getTextTransform (juce::TabbedButtonBar::Orientation orientation, juce::Rectangle<float> area)
{
    using enum DrawUtils::TextDirection;
    return DrawUtils::getTextTransform (orientation == juce::TabbedButtonBar::TabsAtLeft    ? upwards
                                        : orientation == juce::TabbedButtonBar::TabsAtRight ? downwards
                                                                                            : across,
                                        area);
}

juce::Rectangle<int> getEdgeFacingContent (juce::TabbedButtonBar::Orientation orientation, juce::Rectangle<int> bar)
{
    switch (orientation)
    {
        case juce::TabbedButtonBar::TabsAtBottom:
            return bar.removeFromTop (1);
        case juce::TabbedButtonBar::TabsAtLeft:
            return bar.removeFromRight (1);
        case juce::TabbedButtonBar::TabsAtRight:
            return bar.removeFromLeft (1);
        case juce::TabbedButtonBar::TabsAtTop:
            break;
    }

    return bar.removeFromBottom (1);
}
} // namespace

int BaseLookAndFeel::getTabButtonBestWidth (juce::TabBarButton& button, int tabDepth)
{
    auto width = 3 * baseFont.getStringWidth (button.getButtonText().trim()) / 2;

    if (const auto* extra = button.getExtraComponent())
        width += button.getTabbedButtonBar().isVertical() ? extra->getHeight() : extra->getWidth();

    return juce::jlimit (2 * tabDepth, 8 * tabDepth, width);
}

void BaseLookAndFeel::drawTabButton (juce::TabBarButton& button, juce::Graphics& g, bool mouseOver, bool mouseDown)
{
    if (button.getToggleState())
    {
        const auto leading = button.getIndex() > 0 ? 1 : 0;

        g.fillAll (windowBackgroundColour);
        g.setColour (outlineColour);
        drawBorderLines (g, button.getWidth(), button.getHeight(),
                         button.getTabbedButtonBar().isVertical() ? juce::BorderSize<int> (leading, 0, 1, 0)
                                                                  : juce::BorderSize<int> (0, leading, 0, 1));
    }
    else
    {
        g.fillAll (controlBackgroundColour);
        fillItemBackground (g, button.getLocalBounds(), mouseDown, mouseOver);
    }

    drawTabButtonText (button, g, mouseOver, mouseDown);
}

void BaseLookAndFeel::drawTabButtonText (juce::TabBarButton& button, juce::Graphics& g, bool mouseOver, bool mouseDown)
{
    constexpr int shortestLine = 12;

    const auto& bar = button.getTabbedButtonBar();
    const auto area = button.getTextArea();
    const auto length = bar.isVertical() ? area.getHeight() : area.getWidth();
    const auto depth = bar.isVertical() ? area.getWidth() : area.getHeight();
    const auto prominent = button.getToggleState() || mouseOver || mouseDown;

    const juce::Graphics::ScopedSaveState state (g);
    g.addTransform (getTextTransform (bar.getOrientation(), area.toFloat()));
    g.setColour (textColour.withMultipliedAlpha (button.isEnabled() ? (prominent ? 1.0f : 0.6f) : 0.3f));
    g.setFont (button.hasKeyboardFocus (false) ? underlinedFont : baseFont);
    g.drawFittedText (button.getButtonText().trim(), 0, 0, length, depth, juce::Justification::centred,
                      std::max (1, depth / shortestLine));
}

void BaseLookAndFeel::drawTabAreaBehindFrontButton (juce::TabbedButtonBar& bar, juce::Graphics& g, int width,
                                                    int height)
{
    g.setColour (outlineColour);
    g.fillRect (getEdgeFacingContent (bar.getOrientation(), { width, height }));
}

juce::Button* BaseLookAndFeel::createTabBarExtrasButton()
{
    return new SvgDrawableButton (res::iconMore, 0.1f, juce::DrawableButton::ImageFitted, 0.9f, false);
}

} // namespace cmn
