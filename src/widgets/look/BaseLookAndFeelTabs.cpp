#include "widgets/controls/SvgDrawableButton.h"
#include "widgets/look/BaseLookAndFeel.h"
#include "widgets/look/DrawUtils.h"

#include "res/Icons.h"

#include <span>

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

//==============================================================================
// A tab's extra component, and the rounded shape of a tab

juce::Rectangle<int> BaseLookAndFeel::getTabButtonExtraComponentBounds (const juce::TabBarButton& button,
                                                                        juce::Rectangle<int>& textArea,
                                                                        juce::Component& extra)
{
    using Bar = juce::TabbedButtonBar;

    const auto before = button.getExtraComponentPlacement() == juce::TabBarButton::beforeText;

    // Before the text is where a reader of the rotated text starts.
    switch (button.getTabbedButtonBar().getOrientation())
    {
        case Bar::TabsAtLeft:
            return before ? textArea.removeFromBottom (extra.getHeight()) : textArea.removeFromTop (extra.getHeight());
        case Bar::TabsAtRight:
            return before ? textArea.removeFromTop (extra.getHeight()) : textArea.removeFromBottom (extra.getHeight());
        case Bar::TabsAtTop:
        case Bar::TabsAtBottom:
            break;
    }

    return before ? textArea.removeFromLeft (extra.getWidth()) : textArea.removeFromRight (extra.getWidth());
}

void BaseLookAndFeel::createTabButtonShape (juce::TabBarButton& button, juce::Path& path, bool, bool)
{
    constexpr float overhang = 4.0f, cornerSize = 3.0f;

    const auto& bar = button.getTabbedButtonBar();
    const auto area = button.getActiveArea().toFloat();
    const auto w = area.getWidth(), h = area.getHeight();
    const auto indent = (float) getTabButtonOverlap ((int) (bar.isVertical() ? w : h));

    // From the corner at the content, round the tab and back along the content's edge, overhanging it.
    std::array<juce::Point<float>, 6> corners;

    switch (bar.getOrientation())
    {
        case juce::TabbedButtonBar::TabsAtBottom:
            corners = { { { 0, 0 },
                          { indent, h },
                          { w - indent, h },
                          { w, 0 },
                          { w + overhang, -overhang },
                          { -overhang, -overhang } } };
            break;
        case juce::TabbedButtonBar::TabsAtLeft:
            corners = { { { w, 0 },
                          { 0, indent },
                          { 0, h - indent },
                          { w, h },
                          { w + overhang, h + overhang },
                          { w + overhang, -overhang } } };
            break;
        case juce::TabbedButtonBar::TabsAtRight:
            corners = { { { 0, 0 },
                          { w, indent },
                          { w, h - indent },
                          { 0, h },
                          { -overhang, h + overhang },
                          { -overhang, -overhang } } };
            break;
        case juce::TabbedButtonBar::TabsAtTop:
            corners = { { { 0, h },
                          { indent, 0 },
                          { w - indent, 0 },
                          { w, h },
                          { w + overhang, h + overhang },
                          { -overhang, h + overhang } } };
            break;
    }

    path.startNewSubPath (corners[0]);

    for (const auto corner : std::span (corners).subspan (1))
        path.lineTo (corner);

    path.closeSubPath();
    path = path.createPathWithRoundedCorners (cornerSize);
}

void BaseLookAndFeel::fillTabButtonShape (juce::TabBarButton& button, juce::Graphics& g, const juce::Path& path, bool,
                                          bool)
{
    const auto front = button.isFrontTab();
    const auto outlineId =
        front ? juce::TabbedButtonBar::frontOutlineColourId : juce::TabbedButtonBar::tabOutlineColourId;

    g.setColour (button.getTabBackgroundColour().withMultipliedAlpha (front ? 1.0f : 0.9f));
    g.fillPath (path);

    g.setColour (findColour (outlineId, &button).withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));
    g.strokePath (path, juce::PathStrokeType (front ? 1.0f : 0.5f));
}

} // namespace cmn
