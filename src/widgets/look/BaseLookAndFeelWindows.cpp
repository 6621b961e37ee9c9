#include "base/AppServices.h"
#include "widgets/ComponentUtils.h"
#include "widgets/look/BaseLookAndFeel.h"
#include "widgets/look/DocumentWindowButton.h"

namespace cmn
{

namespace
{
constexpr juce::Point<int> shadowOffset { 0, 2 };

/** An alert that suspends the product for as long as it shows. */
class AppAlertWindow final : public juce::AlertWindow
{
public:
    using AlertWindow::AlertWindow;

    ~AppAlertWindow() override { setSuspending (false); }

private:
    void visibilityChanged() override { setSuspending (isVisible()); }

    void setSuspending (bool shouldSuspend)
    {
        auto* services = AppServices::peekInstance();

        if (services == nullptr || std::exchange (suspending, shouldSuspend) == shouldSuspend)
            return;

        if (shouldSuspend)
            services->beginProductSuspend();
        else
            services->endProductSuspend();
    }

    bool suspending = false;
};

juce::KeyPress getInitialKey (const juce::String& buttonText)
{
    return { (int) juce::CharacterFunctions::toLowerCase (buttonText[0]), {}, 0 };
}

struct AlertIcon
{
    juce::MessageBoxIconType type;
    juce::uint32 colour;
    const char* symbol;
};

constexpr AlertIcon alertIcons[] {
    { juce::MessageBoxIconType::WarningIcon, 0xffef5b56, "!" },
    { juce::MessageBoxIconType::QuestionIcon, 0xffffd264, "?" },
    { juce::MessageBoxIconType::InfoIcon, 0xff0f79fc, "i" },
};

juce::Rectangle<float> getAlertIconArea (const juce::AlertWindow& alert, int textHeight)
{
    auto size = std::min (130, alert.getHeight() + 20);

    if (alert.containsAnyExtraComponents() || alert.getNumButtons() > 2)
        size = std::min (size, textHeight + 50);

    const auto top = size / 4 - size / 10, side = size - 2 * (size / 4);
    return juce::Rectangle<int> (top - size / 16, top, side, side).toFloat();
}

/** A disc or a warning triangle with the symbol cut out of it. */
juce::Path createAlertIconPath (const AlertIcon& icon, juce::Rectangle<float> area, const juce::Font& font)
{
    juce::Path path;

    if (icon.type == juce::MessageBoxIconType::WarningIcon)
    {
        path.addTriangle ({ area.getCentreX(), area.getY() }, area.getBottomRight(), area.getBottomLeft());
        path = path.createPathWithRoundedCorners (5.0f);
        area.translate (0.0f, area.getHeight() / 8.0f);
    }
    else
    {
        path.addEllipse (area);
    }

    juce::GlyphArrangement symbol;
    symbol.addFittedText (font.withHeight (area.getHeight() * 0.9f), icon.symbol, area.getX(), area.getY(),
                          area.getWidth(), area.getHeight(), juce::Justification::centred, 1);
    symbol.createPath (path);
    path.setUsingNonZeroWinding (false);
    return path;
}
} // namespace

juce::AlertWindow* BaseLookAndFeel::createAlertWindow (const juce::String& title, const juce::String& message,
                                                       const juce::String& button1, const juce::String& button2,
                                                       const juce::String& button3, juce::MessageBoxIconType iconType,
                                                       int numButtons, juce::Component* associatedComponent)
{
    auto* alert = new AppAlertWindow (title, message, iconType,
                                      associatedComponent != nullptr ? associatedComponent : findMainComponent());

    const juce::KeyPress enter (juce::KeyPress::returnKey), escape (juce::KeyPress::escapeKey);
    const auto key1 = getInitialKey (button1);
    const auto key2 = getInitialKey (button2) == key1 ? juce::KeyPress() : getInitialKey (button2);

    if (numButtons == 1)
    {
        alert->addButton (button1, 0, escape, enter);
    }
    else if (numButtons == 2)
    {
        alert->addButton (button1, 1, enter, key1);
        alert->addButton (button2, 0, escape, key2);
    }
    else if (numButtons == 3)
    {
        alert->addButton (button1, 1, key1);
        alert->addButton (button2, 2, key2);
        alert->addButton (button3, 0, escape);
    }

    return alert;
}

void BaseLookAndFeel::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>& textArea,
                                    juce::TextLayout& textLayout)
{
    constexpr int iconColumnWidth = 80;

    g.fillAll (alert.findColour (juce::AlertWindow::backgroundColourId));

    const auto* icon = std::ranges::find (alertIcons, alert.getAlertType(), &AlertIcon::type);
    const auto hasIcon = icon != std::end (alertIcons);

    if (hasIcon)
    {
        g.setColour (juce::Colour (icon->colour));
        g.fillPath (createAlertIconPath (*icon, getAlertIconArea (alert, textArea.getHeight()), boldFont));
    }

    textLayout.draw (g, textArea.withTrimmedLeft (hasIcon ? iconColumnWidth : 0).toFloat());

    g.setColour (alert.findColour (juce::AlertWindow::outlineColourId));
    g.drawRect (alert.getLocalBounds());
}

int BaseLookAndFeel::getAlertWindowButtonHeight()
{
    return juce::roundToInt ((float) textHeight * 1.8f);
}

juce::Font BaseLookAndFeel::getAlertWindowTitleFont()
{
    const auto font = getAlertWindowMessageFont();
    return font.withHeight (font.getHeight() * 1.15f);
}

void BaseLookAndFeel::fillResizableWindowBackground (juce::Graphics& g, int, int, const juce::BorderSize<int>&,
                                                     juce::ResizableWindow&)
{
    g.fillAll (editorBackgroundColour);
}

void BaseLookAndFeel::drawResizableWindowBorder (juce::Graphics& g, int width, int height, const juce::BorderSize<int>&,
                                                 juce::ResizableWindow&)
{
    g.setColour (thumbColour);
    g.drawRect (0, 0, width, height, 1);
}

void BaseLookAndFeel::drawResizableFrame (juce::Graphics& g, int width, int height, const juce::BorderSize<int>&)
{
    // The grip along the edges draws the same line, in place of JUCE's bevel that vanishes on the dark look.
    g.setColour (thumbColour);
    g.drawRect (0, 0, width, height, 1);
}

void BaseLookAndFeel::drawCornerResizer (juce::Graphics& g, int width, int height, bool, bool)
{
    const auto area = juce::Rectangle<int> (width, height).reduced (2).toFloat();
    g.setColour (textColour.withAlpha (disabledAlpha));

    for (const auto start : { 0.2f, 0.5f, 0.8f })
        g.drawLine ({ area.getRelativePoint (start, 1.0f), area.getRelativePoint (1.0f, start) });
}

juce::Button* BaseLookAndFeel::createDocumentWindowButton (int buttonType)
{
    return DocumentWindowButton::create (buttonType, textColour).release();
}

std::unique_ptr<juce::DropShadower> BaseLookAndFeel::createDropShadowerForComponent (juce::Component&)
{
    return std::make_unique<juce::DropShadower> (juce::DropShadow (shadowColour, 10, shadowOffset));
}

void BaseLookAndFeel::drawDialogFrame (juce::Graphics& g, const juce::Path& outline) const
{
    g.setColour (windowBackgroundColour);
    g.fillPath (outline);
    g.setColour (outlineColour);
    g.strokePath (outline, juce::PathStrokeType (2.0f));
}

void BaseLookAndFeel::drawCallOutBubble (juce::Graphics& g, const juce::Path& outline, juce::Rectangle<int> bounds,
                                         juce::Image& shadow) const
{
    if (shadow.isNull() && ! bounds.isEmpty())
    {
        shadow = { juce::Image::ARGB, bounds.getWidth(), bounds.getHeight(), true };

        juce::Graphics shadowGraphics (shadow);
        shadowGraphics.setOrigin (-bounds.getPosition());
        juce::DropShadow (shadowColour, 8, shadowOffset).drawForPath (shadowGraphics, outline);
    }

    g.setOpacity (1.0f);
    g.drawImageAt (shadow, bounds.getX(), bounds.getY());
    drawDialogFrame (g, outline);
}

void BaseLookAndFeel::drawCallOutBoxBackground (juce::CallOutBox& box, juce::Graphics& g, const juce::Path& outline,
                                                juce::Image& cachedShadow)
{
    drawCallOutBubble (g, outline, box.getLocalBounds(), cachedShadow);
}

void BaseLookAndFeel::drawBubble (juce::Graphics& g, juce::BubbleComponent& bubble, const juce::Point<float>& tip,
                                  const juce::Rectangle<float>& body)
{
    // Without a compositor the clear margin of a window shows black, so the bubble becomes a plain box.
    if (bubble.isOnDesktop() && ! juce::Desktop::canUseSemiTransparentWindows())
    {
        drawPopupMenuBackground (g, bubble.getWidth(), bubble.getHeight());
        return;
    }

    constexpr float cornerSize = 5.0f, widestArrow = 15.0f;

    juce::Path outline;
    outline.addBubble (body.reduced (0.5f), body.getUnion ({ tip.x, tip.y, 1.0f, 1.0f }), tip, cornerSize,
                       juce::jmin (widestArrow, body.getWidth() * 0.2f, body.getHeight() * 0.2f));

    g.setColour (windowBackgroundColour);
    g.fillPath (outline);
    g.setColour (outlineColour);
    g.strokePath (outline, juce::PathStrokeType (1.0f));
}

juce::TextLayout BaseLookAndFeel::layoutTooltipText (const juce::String& text, const juce::Font& font,
                                                     juce::Colour colour)
{
    constexpr float widestTooltip = 400.0f;

    juce::AttributedString string;
    string.setJustification (juce::Justification::centred);
    string.append (text, font, colour);

    juce::TextLayout layout;
    layout.createLayoutWithBalancedLineLengths (string, widestTooltip);
    return layout;
}

juce::Rectangle<int> BaseLookAndFeel::getTooltipBounds (const juce::String& text, juce::Point<int> screenPosition,
                                                        juce::Rectangle<int> parentArea)
{
    constexpr juce::Point<float> padding { 14.5f, 6.5f };
    constexpr int gapLeft = 12, gapRight = 24, gapVertical = 6;

    const auto layout = layoutTooltipText (text, baseFont, textColour);
    const auto width = juce::roundToInt (layout.getWidth() + padding.x);
    const auto height = juce::roundToInt (layout.getHeight() + padding.y);
    const auto [x, y] = screenPosition;

    return juce::Rectangle<int> (x > parentArea.getCentreX() ? x - width - gapLeft : x + gapRight,
                                 y > parentArea.getCentreY() ? y - height - gapVertical : y + gapVertical, width,
                                 height)
        .constrainedWithin (parentArea);
}

void BaseLookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    g.fillAll (isDarkStyle() ? listBackgroundColour : windowBackgroundColour);
    g.setColour (isDarkStyle() ? textColour.withAlpha (0.5f) : outlineColour);
    g.drawRect (0, 0, width, height);

    layoutTooltipText (text, baseFont, textColour).draw (g, { (float) width, (float) height });
}

//==============================================================================
// Alert buttons, title bars drawn by JUCE, call-out sizes, focus outlines and the waiting spinner

juce::Array<int> BaseLookAndFeel::getWidthsForTextButtons (juce::AlertWindow&,
                                                           const juce::Array<juce::TextButton*>& buttons)
{
    juce::Array<int> widths;

    for (auto* button : buttons)
        widths.add (getTextButtonWidthToFitText (*button, getAlertWindowButtonHeight()));

    return widths;
}

void BaseLookAndFeel::drawDocumentWindowTitleBar (juce::DocumentWindow& window, juce::Graphics& g, int width,
                                                  int height, int titleSpaceX, int titleSpaceWidth,
                                                  const juce::Image* icon, bool drawTitleTextOnLeft)
{
    if (width * height == 0)
        return;

    const auto active = window.isActiveWindow();
    const auto background = window.findColour (juce::ResizableWindow::backgroundColourId);

    g.setGradientFill (juce::ColourGradient::vertical (
        background, 0.0f, background.contrasting (active ? 0.15f : 0.05f), (float) height));
    g.fillAll();

    const juce::Font font ((float) height * 0.65f, juce::Font::bold);
    const auto iconHeight = icon != nullptr ? (int) font.getHeight() : 0;
    const auto iconWidth = icon != nullptr ? icon->getWidth() * iconHeight / icon->getHeight() + 4 : 0;

    auto textWidth = std::min (titleSpaceWidth, font.getStringWidth (window.getName()) + iconWidth);
    auto textX = drawTitleTextOnLeft ? titleSpaceX : std::max (titleSpaceX, (width - textWidth) / 2);
    textX = std::min (textX, titleSpaceX + titleSpaceWidth - textWidth);

    if (icon != nullptr)
    {
        g.setOpacity (active ? 1.0f : 0.6f);
        g.drawImageWithin (*icon, textX, (height - iconHeight) / 2, iconWidth, iconHeight,
                           juce::RectanglePlacement::centred, false);
        textX += iconWidth;
        textWidth -= iconWidth;
    }

    if (window.isColourSpecified (juce::DocumentWindow::textColourId)
        || isColourSpecified (juce::DocumentWindow::textColourId))
        g.setColour (window.findColour (juce::DocumentWindow::textColourId));
    else
        g.setColour (background.contrasting (active ? 0.7f : 0.4f));

    g.setFont (font);
    g.drawText (window.getName(), textX, 0, textWidth, height, juce::Justification::centredLeft, true);
}

void BaseLookAndFeel::positionDocumentWindowButtons (juce::DocumentWindow&, int titleBarX, int titleBarY,
                                                     int titleBarWidth, int titleBarHeight,
                                                     juce::Button* minimiseButton, juce::Button* maximiseButton,
                                                     juce::Button* closeButton, bool positionTitleBarButtonsOnLeft)
{
    const auto buttonWidth = titleBarHeight - titleBarHeight / 8;
    const auto place = [&] (juce::Button* button, int x)
    {
        if (button != nullptr)
            button->setBounds (x, titleBarY, buttonWidth, titleBarHeight);

        return button != nullptr;
    };

    if (positionTitleBarButtonsOnLeft)
    {
        auto x = titleBarX + 4;

        for (auto* button : { closeButton, minimiseButton, maximiseButton })
            if (place (button, x))
                x += buttonWidth;

        return;
    }

    // The close button stands a little apart from the other two.
    auto x = titleBarX + titleBarWidth - buttonWidth - buttonWidth / 4;

    if (place (closeButton, x))
        x -= buttonWidth + buttonWidth / 4;

    if (place (maximiseButton, x))
        x -= buttonWidth;

    place (minimiseButton, x);
}

int BaseLookAndFeel::getCallOutBoxBorderSize (const juce::CallOutBox&)
{
    constexpr int border = 20;
    return border;
}

float BaseLookAndFeel::getCallOutBoxCornerSize (const juce::CallOutBox&)
{
    constexpr float cornerSize = 9.0f;
    return cornerSize;
}

std::unique_ptr<juce::FocusOutline> BaseLookAndFeel::createFocusOutlineForComponent (juce::Component&)
{
    struct Outline final : juce::FocusOutline::OutlineWindowProperties
    {
        juce::Rectangle<int> getOutlineBounds (juce::Component& component) override
        {
            return component.getScreenBounds();
        }

        void drawOutline (juce::Graphics& g, int width, int height) override
        {
            constexpr float cornerSize = 3.0f, thickness = 3.0f;

            g.setColour (juce::Colours::yellow.withAlpha ((juce::uint8) 0x99));
            g.drawRoundedRectangle ({ (float) width, (float) height }, cornerSize, thickness);
        }
    };

    return std::make_unique<juce::FocusOutline> (std::make_unique<Outline>());
}

void BaseLookAndFeel::drawSpinningWaitAnimation (juce::Graphics& g, const juce::Colour& colour, int x, int y, int width,
                                                 int height)
{
    // Twelve spokes, each fainter than the one ahead, turning a twelfth ten times a second.
    constexpr juce::uint32 numSpokes = 12, stepsPerSecond = 10;

    const auto radius = (float) std::min (width, height) * 0.4f;
    const auto thickness = radius * 0.15f;
    const auto centre = juce::Rectangle<int> (x, y, width, height).toFloat().getCentre();
    const auto step = (juce::Time::getMillisecondCounter() / (1000 / stepsPerSecond)) % numSpokes;

    juce::Path spoke;
    spoke.addRoundedRectangle (radius * 0.4f, thickness * -0.5f, radius * 0.6f, thickness, thickness * 0.5f);

    for (juce::uint32 i = 0; i < numSpokes; ++i)
    {
        const auto age = (i + numSpokes - step) % numSpokes;

        g.setColour (colour.withMultipliedAlpha ((float) (age + 1) / (float) numSpokes));
        g.fillPath (spoke,
                    juce::AffineTransform::rotation ((float) i * juce::MathConstants<float>::twoPi / (float) numSpokes)
                        .translated (centre));
    }
}

} // namespace cmn
