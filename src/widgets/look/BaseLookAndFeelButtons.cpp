#include "widgets/look/BaseLookAndFeel.h"

namespace cmn
{

namespace
{
constexpr float connectedCornerSize = 4.0f;
constexpr int textMargin = 4;
const juce::Colour switchRed { 0xff87090c };

/** How a coloured face answers the mouse. */
juce::Colour withMouseState (juce::Colour colour, bool highlighted, bool down)
{
    if (down)
        return colour.contrasting (0.2f);

    return highlighted ? colour.contrasting (0.1f) : colour;
}

juce::ColourGradient litFromAbove (juce::Colour colour, float brightening, float height)
{
    return juce::ColourGradient::vertical (colour.brighter (brightening), 0.0f, colour, height);
}

/** Only the corners that touch no neighbour are rounded. */
juce::Path createConnectedOutline (const juce::Button& button)
{
    const auto area = button.getLocalBounds().toFloat().reduced (0.5f);
    const auto left = ! button.isConnectedOnLeft(), right = ! button.isConnectedOnRight();
    const auto top = ! button.isConnectedOnTop(), bottom = ! button.isConnectedOnBottom();

    juce::Path outline;

    if (! area.isEmpty())
        outline.addRoundedRectangle (area.getX(), area.getY(), area.getWidth(), area.getHeight(), connectedCornerSize,
                                     connectedCornerSize, left && top, right && top, left && bottom, right && bottom);

    return outline;
}

juce::Path createPlusInDisc()
{
    juce::Path path;
    path.addEllipse (0.0f, 0.0f, 100.0f, 100.0f);
    path.addRectangle (22.0f, 43.0f, 56.0f, 14.0f);
    path.addRectangle (43.0f, 22.0f, 14.0f, 21.0f);
    path.addRectangle (43.0f, 57.0f, 14.0f, 21.0f);
    path.setUsingNonZeroWinding (false);
    return path;
}
} // namespace

BaseLookAndFeel::ButtonColours BaseLookAndFeel::getButtonColours (bool enabled, bool toggled, bool focused, bool down,
                                                                  bool highlighted) const
{
    const auto edge = getEdgeColour (enabled, focused);

    if (! toggled)
        return { fadedUnless (enabled, getFaceColour (enabled && highlighted, enabled && down)), edge };

    return { withMouseState (fadedUnless (enabled, accentColour), highlighted, down),
             focused ? edge : accentColour.darker (0.25f).withAlpha (edge.getAlpha()) };
}

void BaseLookAndFeel::drawStyledButtonBackground (juce::Graphics& g, const juce::Button& button, bool highlighted,
                                                  bool down, bool textOnLeft, bool redWhenOn) const
{
    const auto height = (float) button.getHeight() * 0.5f;

    if (height <= 0.0f)
        return;

    const auto corner = std::min (height * 0.45f, 15.0f);
    const auto lineThickness = corner * 0.1f;
    const auto track = juce::Rectangle<float> (0.0f, height * 0.5f, height * 3.0f, height)
                           .withRightX ((float) button.getWidth() - corner);

    const auto shade = [&button] (juce::Colour colour, float enabledAlpha)
    {
        return colour.withMultipliedSaturation (button.hasKeyboardFocus (true) ? 1.3f : 0.9f)
            .withMultipliedAlpha (button.isEnabled() ? enabledAlpha : 0.5f);
    };

    const auto drawOutlined = [&] (juce::Rectangle<float> area, juce::Colour fill)
    {
        g.setColour (fill);
        g.fillRoundedRectangle (area, corner);
        g.setColour (outlineColour);
        g.drawRoundedRectangle (area, corner, lineThickness);
    };

    auto knob = track.withWidth (height);

    if (button.getToggleState())
    {
        const auto colour = withMouseState (shade (redWhenOn ? switchRed : accentColour, 0.9f), highlighted, down);
        g.setGradientFill (litFromAbove (colour, 2.0f * disabledAlpha, height));
        g.fillRoundedRectangle (track, corner);
        knob = knob.withRightX (track.getRight());
    }
    else
    {
        drawOutlined (track, isDarkStyle() ? listBackgroundColour.brighter (0.15f) : windowBackgroundColour);
    }

    drawOutlined (knob, shade (controlBackgroundColour, redWhenOn ? 1.0f : 0.9f));
    drawSwitchText (g, button, (int) track.getX(), textOnLeft);
}

void BaseLookAndFeel::drawSwitchText (juce::Graphics& g, const juce::Button& button, int switchX, bool textOnLeft) const
{
    const auto width = std::max (0, switchX - (textOnLeft ? textMargin : 2 * textMargin));

    g.setColour (fadedUnless (button.isEnabled(), textColour));
    g.setFont (baseFont);
    g.drawFittedText (button.getButtonText(), textMargin, 0, width, button.getHeight(),
                      textOnLeft ? juce::Justification::centredLeft : juce::Justification::centredRight, 2);
}

void BaseLookAndFeel::drawToggleButton (juce::Graphics& g, const juce::Button& button, bool drawOutline,
                                        bool highlighted, bool down, juce::Colour onColour) const
{
    const auto on = button.getToggleState();
    const auto hasOwnColour = on && ! onColour.isTransparent();
    const auto gradient = on && ! hasOwnColour;
    const auto colours =
        hasOwnColour ? ButtonColours { onColour, onColour }
                     : getButtonColours (button.isEnabled(), on, button.hasKeyboardFocus (false), down, highlighted);
    const auto outline = drawOutline ? colours.outline : juce::Colours::transparentBlack;

    if (button.getConnectedEdgeFlags() == 0)
    {
        fillButtonFace (g, colours.fill, button.getWidth(), button.getHeight(), gradient);
        g.setColour (outline);
        g.drawRect (button.getLocalBounds());
        return;
    }

    const auto shape = createConnectedOutline (button);
    g.setGradientFill (litFromAbove (colours.fill, gradient ? disabledAlpha : 0.0f, (float) button.getHeight() - 1.0f));
    g.fillPath (shape);
    g.setColour (outline);
    g.strokePath (shape, juce::PathStrokeType (1.0f));
}

void BaseLookAndFeel::fillButtonFace (juce::Graphics& g, juce::Colour colour, int width, int height,
                                      bool gradient) const
{
    if (gradient)
        g.setGradientFill (litFromAbove (colour, disabledAlpha, (float) height));
    else
        g.setColour (colour);

    g.fillRect (0, 0, width, height);
}

void BaseLookAndFeel::drawButtonLabel (juce::Graphics& g, juce::TextButton& button, int width,
                                       juce::Justification justification)
{
    const auto font = getTextButtonFont (button, button.getHeight());

    const auto getSideIndent = [&] (bool connected)
    {
        const auto cornerSize = std::min (button.getHeight(), width) / 2;
        return std::min (juce::roundToInt (font.getHeight() * 0.6f), 2 + cornerSize / (connected ? 4 : 2));
    };

    const auto area = button.getLocalBounds()
                          .withWidth (width)
                          .reduced (0, std::min (textMargin, button.proportionOfHeight (0.3f)))
                          .withTrimmedLeft (getSideIndent (button.isConnectedOnLeft()))
                          .withTrimmedRight (getSideIndent (button.isConnectedOnRight()));

    g.setFont (font);
    g.setColour (fadedUnless (button.isEnabled(), button.getToggleState() ? juce::Colours::white : textColour));
    g.drawFittedText (button.getButtonText(), area, justification, 2);
}

void BaseLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                            bool highlighted, bool down)
{
    drawToggleButton (g, button, true, highlighted, down, {});
}

juce::Font BaseLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    return baseFont.withHeight (std::min ((float) buttonHeight * 0.6f, baseFont.getHeight()));
}

void BaseLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    drawButtonLabel (g, button, button.getWidth(), juce::Justification::centred);
}

void BaseLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down)
{
    if (button.hasKeyboardFocus (true))
    {
        g.setColour (getEdgeColour (true, true));
        g.drawRect (button.getLocalBounds());
    }

    const auto height = (float) button.getHeight();
    const auto fontHeight = std::min (baseFont.getHeight(), height * 0.75f);
    const auto tickSize = fontHeight * 1.1f;

    drawTickBox (g, button, (float) textMargin, (height - tickSize) * 0.5f, tickSize, tickSize, button.getToggleState(),
                 button.isEnabled(), highlighted, down);

    g.setColour (fadedUnless (button.isEnabled(), textColour));
    g.setFont (baseFont.withHeight (fontHeight));
    g.drawFittedText (button.getButtonText(),
                      button.getLocalBounds().withTrimmedLeft ((int) tickSize + textMargin + 1).withTrimmedRight (2),
                      juce::Justification::centredLeft, 10);
}

void BaseLookAndFeel::changeToggleButtonWidthToFitText (juce::ToggleButton& button)
{
    constexpr int widestTick = 24, margins = 32;

    button.setSize (baseFont.getStringWidth (button.getButtonText()) + std::min (widestTick, button.getHeight())
                        + margins,
                    button.getHeight());
}

void BaseLookAndFeel::drawTickBox (juce::Graphics& g, juce::Component&, float x, float y, float width, float height,
                                   bool ticked, bool enabled, bool highlighted, bool down)
{
    // On whole pixels, so that the one-pixel edge stays sharp.
    const auto size = width * 0.75f;
    const auto box = juce::Rectangle<float> (x, y + (height - size) * 0.6f, size, size).toNearestInt();

    if (ticked)
        g.setGradientFill (litFromAbove (withMouseState (fadedUnless (enabled, accentColour), highlighted, down),
                                         4.0f * disabledAlpha, size));
    else
        g.setColour (fadedUnless (enabled, getFaceColour (highlighted, down)));

    g.fillRect (box);
    g.setColour (fadedUnless (enabled, ticked ? accentColour.darker (0.25f) : outlineColour));
    g.drawRect (box);

    if (! ticked)
        return;

    juce::Path tick;
    tick.startNewSubPath (1.0f, 3.2f);
    tick.lineTo (2.5f, 6.0f);
    tick.lineTo (5.1f, 1.6f);

    g.setColour (fadedUnless (enabled, juce::Colours::white));
    g.strokePath (tick, juce::PathStrokeType (2.0f),
                  juce::AffineTransform::scale (width * 0.125f, height * 0.125f).translated (x, y));
}

void BaseLookAndFeel::drawDrawableButton (juce::Graphics& g, juce::DrawableButton& button, bool highlighted, bool down)
{
    if (button.getStyle() != juce::DrawableButton::ImageAboveTextLabel)
    {
        fillItemBackground (g, button.getLocalBounds(), down, highlighted);
        return;
    }

    drawButtonBackground (g, button, {}, highlighted, down);

    constexpr int tallestCaption = 16;
    const auto captionHeight = std::min (tallestCaption, button.proportionOfHeight (0.25f));

    if (captionHeight < 1)
        return;

    // The face of a toggled button is the accent colour, so its caption cannot be.
    const auto colour = button.getToggleState() ? highlightedTextColour : textColour;

    g.setFont (baseFont.withHeight ((float) captionHeight));
    g.setColour (colour.withMultipliedAlpha (button.isEnabled() ? 1.0f : disabledAlpha));
    g.drawFittedText (button.getButtonText(), button.getLocalBounds().reduced (2, 1).removeFromBottom (captionHeight),
                      juce::Justification::centred, 1);
}

void BaseLookAndFeel::drawKeymapChangeButton (juce::Graphics& g, int width, int height, juce::Button& button,
                                              const juce::String& keyDescription)
{
    const juce::Rectangle<int> area (width, height);

    const auto byState = [&button] (float normal, float over, float down)
    { return button.isDown() ? down : (button.isOver() ? over : normal); };

    if (keyDescription.isEmpty())
    {
        const auto plus = createPlusInDisc();
        g.setColour (textColour.darker (0.1f).withAlpha (byState (0.3f, 0.5f, 0.7f)));
        g.fillPath (plus, plus.getTransformToScaleToFit (area.reduced (2).toFloat(), true));
    }
    else
    {
        if (button.isEnabled())
        {
            g.setColour (textColour.withAlpha (byState (0.1f, 0.2f, 0.4f)));
            g.fillRoundedRectangle (area.toFloat(), connectedCornerSize);
            g.drawRoundedRectangle (area.toFloat(), connectedCornerSize, 1.0f);
        }

        g.setColour (textColour);
        g.setFont (baseFont.withHeight ((float) height * 0.6f));
        g.drawFittedText (keyDescription, area.reduced (textMargin, 0), juce::Justification::centred, 1);
    }

    if (button.hasKeyboardFocus (false))
    {
        g.setColour (textColour.withAlpha (0.4f));
        g.drawRect (area);
    }
}

//==============================================================================
// Text and image buttons

int BaseLookAndFeel::getTextButtonWidthToFitText (juce::TextButton& button, int buttonHeight)
{
    return getTextButtonFont (button, buttonHeight).getStringWidth (button.getButtonText()) + buttonHeight;
}

void BaseLookAndFeel::drawImageButton (juce::Graphics& g, juce::Image* image, int imageX, int imageY, int imageWidth,
                                       int imageHeight, const juce::Colour& overlay, float imageOpacity,
                                       juce::ImageButton& button)
{
    constexpr float disabledOpacity = 0.3f;

    const auto transform =
        juce::RectanglePlacement (juce::RectanglePlacement::stretchToFit)
            .getTransformToFit (image->getBounds().toFloat(),
                                juce::Rectangle<int> (imageX, imageY, imageWidth, imageHeight).toFloat());

    // An opaque overlay replaces the picture by its shape in that colour; a translucent one tints it.
    if (! overlay.isOpaque())
    {
        g.setOpacity (button.isEnabled() ? imageOpacity : imageOpacity * disabledOpacity);
        g.drawImageTransformed (*image, transform, false);
    }

    if (! overlay.isTransparent())
    {
        g.setColour (overlay);
        g.drawImageTransformed (*image, transform, true);
    }
}

} // namespace cmn
