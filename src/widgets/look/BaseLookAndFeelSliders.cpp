#include "widgets/controls/AppLabel.h"
#include "widgets/controls/SvgDrawableButton.h"
#include "widgets/look/BaseLookAndFeel.h"
#include "widgets/look/DrawUtils.h"
#include "widgets/look/SliderLayoutProvider.h"

#include "res/Icons.h"

namespace cmn
{

namespace
{
constexpr int trackThickness = 2;
constexpr int clipMarkThickness = 3;
constexpr float barOpacity = 0.8f;

/** A slider's text box. */
class SliderLabelComp final : public AppLabel
{
public:
    SliderLabelComp()
    {
        setInterceptsMouseClicks (true, true);
        setJustificationType (juce::Justification::centred);
        setKeyboardType (juce::TextInputTarget::decimalKeyboard);
        setMouseCursor (juce::MouseCursor::IBeamCursor);
    }

    void paint (juce::Graphics& g) override
    {
        g.setColour (currentLookAndFeel().outlineColour);
        g.drawRect (getLocalBounds());
        AppLabel::paint (g);
    }
};

struct ThumbPositions
{
    float value, minimum, maximum;
};

/** The spheres and pointers of two- and three-value sliders. */
void drawGlassThumbs (juce::Graphics& g, juce::Rectangle<int> track, ThumbPositions at, float radius,
                      juce::Slider& slider)
{
    using Style = juce::Slider::SliderStyle;
    using juce::LookAndFeel_V2;

    const auto style = slider.getSliderStyle();
    const auto enabled = slider.isEnabled();
    const auto diameter = 2.0f * radius;
    const auto outline = enabled ? 0.8f : 0.3f;

    auto colour = slider.findColour (juce::Slider::thumbColourId)
                      .withMultipliedSaturation (slider.hasKeyboardFocus (false) && enabled ? 1.3f : 0.9f);

    if (enabled && slider.isMouseButtonDown())
        colour = colour.contrasting (0.2f);
    else if (enabled && slider.isMouseOverOrDragging())
        colour = colour.contrasting (0.1f);

    const auto area = track.toFloat();
    const auto x = area.getX(), y = area.getY(), width = area.getWidth(), height = area.getHeight();
    const auto centreX = area.getCentreX(), centreY = area.getCentreY();

    if (style == Style::ThreeValueVertical)
        LookAndFeel_V2::drawGlassSphere (g, centreX - radius, at.value - radius, diameter, colour, outline);
    else if (style == Style::ThreeValueHorizontal)
        LookAndFeel_V2::drawGlassSphere (g, at.value - radius, centreY - radius, diameter, colour, outline);

    enum Direction
    {
        up = 1,
        right,
        down,
        left
    };

    if (style == Style::TwoValueVertical || style == Style::ThreeValueVertical)
    {
        const auto reach = std::min (radius, width * 0.4f);
        LookAndFeel_V2::drawGlassPointer (g, std::max (0.0f, centreX - diameter), at.minimum - radius, diameter, colour,
                                          outline, up);
        LookAndFeel_V2::drawGlassPointer (g, std::min (x + width - diameter, centreX), at.maximum - reach, diameter,
                                          colour, outline, down);
    }
    else if (style == Style::TwoValueHorizontal || style == Style::ThreeValueHorizontal)
    {
        const auto reach = std::min (radius, height * 0.4f);
        LookAndFeel_V2::drawGlassPointer (g, at.minimum - reach, std::max (0.0f, centreY - diameter), diameter, colour,
                                          outline, right);
        LookAndFeel_V2::drawGlassPointer (g, at.maximum - radius, std::min (y + height - diameter, centreY), diameter,
                                          colour, outline, left);
    }
}

/** The text box on its side, and the track between the thumb's extremes in the rest. */
juce::Slider::SliderLayout getStandardSliderLayout (juce::Slider& slider, int thumbRadius)
{
    using juce::Slider;

    constexpr int narrowestTrack = 30, shortestTrack = 15;

    const auto position = slider.getTextBoxPosition();
    const auto beside = position == Slider::TextBoxLeft || position == Slider::TextBoxRight;
    const auto bounds = slider.getLocalBounds();
    const auto boxWidth =
        std::max (0, std::min (slider.getTextBoxWidth(), bounds.getWidth() - (beside ? narrowestTrack : 0)));
    const auto boxHeight =
        std::max (0, std::min (slider.getTextBoxHeight(), bounds.getHeight() - (beside ? 0 : shortestTrack)));

    Slider::SliderLayout layout { bounds, {} };

    if (slider.isBar())
    {
        if (position != Slider::NoTextBox)
            layout.textBoxBounds = bounds;

        layout.sliderBounds.reduce (1, 1);
        return layout;
    }

    auto& rest = layout.sliderBounds;
    const auto strip = position == Slider::TextBoxLeft    ? rest.removeFromLeft (boxWidth)
                       : position == Slider::TextBoxRight ? rest.removeFromRight (boxWidth)
                       : position == Slider::TextBoxAbove ? rest.removeFromTop (boxHeight)
                       : position == Slider::TextBoxBelow ? rest.removeFromBottom (boxHeight)
                                                          : juce::Rectangle<int>();

    if (position != Slider::NoTextBox)
        layout.textBoxBounds = strip.withSizeKeepingCentre (boxWidth, boxHeight);

    if (slider.isHorizontal())
        layout.sliderBounds.reduce (thumbRadius, 0);
    else if (slider.isVertical())
        layout.sliderBounds.reduce (0, thumbRadius);

    return layout;
}

void drawSliderBar (juce::Graphics& g, juce::Rectangle<float> area, float position, bool vertical, juce::Colour colour)
{
    g.setGradientFill (
        juce::ColourGradient::vertical (colour.brighter (0.08f), 0.0f, colour.darker (0.08f), area.getHeight()));
    g.fillRect (vertical ? area.withTop (position) : area.withRight (position));

    g.setColour (colour.darker (0.2f));
    g.fillRect (vertical ? area.withY (position).withHeight (1.0f) : area.withX (position).withWidth (1.0f));
}
} // namespace

void BaseLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float position,
                                        float minPosition, float maxPosition, juce::Slider::SliderStyle style,
                                        juce::Slider& slider)
{
    if (slider.isBar())
    {
        drawSliderBar (g, juce::Rectangle<int> (x, y, width, height).toFloat(), position, slider.isVertical(),
                       greenColour.withMultipliedSaturation (slider.isEnabled() ? 1.0f : 0.5f).withAlpha (barOpacity));
        return;
    }

    drawLinearSliderBackground (g, x, y, width, height, position, minPosition, maxPosition, style, slider);
    drawLinearSliderThumb (g, x, y, width, height, position, minPosition, maxPosition, style, slider);
}

void BaseLookAndFeel::drawLinearSliderBackground (juce::Graphics& g, int x, int y, int width, int height, float, float,
                                                  float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    g.setColour (outlineColour.contrasting (0.2f));

    if (slider.isHorizontal())
        g.fillRect (x, y + height / 2 - trackThickness / 2, width, trackThickness);
    else
        g.fillRect (x + width / 2 - trackThickness / 2, y, trackThickness, height);
}

void BaseLookAndFeel::drawLinearSliderThumb (juce::Graphics& g, int x, int y, int width, int height, float position,
                                             float minPosition, float maxPosition, juce::Slider::SliderStyle style,
                                             juce::Slider& slider)
{
    if (style != juce::Slider::LinearHorizontal && style != juce::Slider::LinearVertical)
    {
        drawGlassThumbs (g, { x, y, width, height }, { position, minPosition, maxPosition },
                         (float) (getSliderThumbRadius (slider) - thumbMargin), slider);
        return;
    }

    const auto thickness = getSliderThumbRadius (slider) - thumbMargin;
    const auto start = juce::roundToInt (position - (float) thickness * 0.5f);
    const auto thumb = slider.isVertical() ? juce::Rectangle<int> (x, start, width, thickness)
                                           : juce::Rectangle<int> (start, y, thickness, height);

    const auto dragging = slider.getThumbBeingDragged() == 0;
    const auto colours = getButtonColours (slider.isEnabled(), false, dragging, dragging, slider.isMouseOver());

    g.setColour (colours.fill);
    g.fillRect (thumb);
    g.setColour (colours.outline);
    g.drawRect (thumb);
}

int BaseLookAndFeel::getSliderThumbRadius (juce::Slider& slider)
{
    constexpr int thickestThumb = 8;
    return juce::jmin (thickestThumb, slider.getHeight() / 2, slider.getWidth() / 2) + thumbMargin;
}

juce::Button* BaseLookAndFeel::createSliderButton (juce::Slider&, bool isIncrement)
{
    auto* button = new SvgDrawableButton (isIncrement ? res::iconPlus : res::iconMinus, 0.2f,
                                          juce::DrawableButton::ImageOnButtonBackground, 0.9f, false);
    button->setWantsKeyboardFocus (false);
    return button;
}

juce::Label* BaseLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    if (auto* provider = dynamic_cast<SliderLayoutProvider*> (&slider))
        if (auto own = provider->createTextBox())
            return own.release();

    auto* label = new cmn::SliderLabelComp();

    if (slider.getSliderStyle() == juce::Slider::IncDecButtons)
        label->setColour (juce::Label::backgroundColourId, juce::Colour (editFieldMarker));

    return label;
}

juce::Slider::SliderLayout BaseLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    if (const auto* provider = dynamic_cast<const SliderLayoutProvider*> (&slider))
        return provider->getSliderLayout();

    return getStandardSliderLayout (slider, getSliderThumbRadius (slider));
}

void BaseLookAndFeel::drawProgressBar (juce::Graphics& g, juce::ProgressBar&, int width, int height, double progress,
                                       const juce::String& text)
{
    const juce::Rectangle<int> area (width, height);

    if (progress >= 0.0 && progress < 1.0)
    {
        const auto inner = area.reduced (1).toFloat();
        g.fillAll (editorBackgroundColour);
        drawSliderBar (g, inner, inner.getX() + inner.getWidth() * (float) progress, false,
                       greenColour.withAlpha (barOpacity));
        g.setColour (outlineColour);
        g.drawRect (area);
    }
    else
    {
        // The bar is opaque, so the spinner needs a background too.
        g.fillAll (windowBackgroundColour);
        DrawUtils::drawSpinner (g, area, controlBackgroundColour, greenColour);
    }

    g.setColour (textColour);
    g.setFont (baseFont.withHeight ((float) height * 0.6f));
    g.drawText (text, area, juce::Justification::centred, false);
}

void BaseLookAndFeel::drawLevelMeter (juce::Graphics& g, int width, int height, float level)
{
    constexpr int numSegments = 28, firstYellow = 20, firstRed = 24;

    g.fillAll (windowBackgroundColour);
    g.setColour (outlineColour);
    g.drawRect (0, 0, width, height);

    auto row = juce::Rectangle<int> (width, height).reduced (3).toFloat();
    const auto pitch = row.getWidth() / (float) numSegments;
    const auto numLit = juce::roundToInt (level * (float) numSegments);

    for (int i = 0; i < numSegments; ++i)
    {
        const auto lit = i >= firstRed ? juce::Colours::red : (i >= firstYellow ? juce::Colours::yellow : greenColour);

        g.setColour (i < numLit ? lit : greenColour.withAlpha (0.1f));
        g.fillRect (row.removeFromLeft (pitch).reduced (pitch * 0.1f, 0.0f));
    }
}

float BaseLookAndFeel::getLevelBarProportion (double level)
{
    constexpr double quietest = 0.005, curve = 1.0 / 1.2;
    return level >= quietest ? (float) std::min (1.0, std::pow (level, curve)) : 0.0f;
}

void BaseLookAndFeel::drawLevelBar (juce::Graphics& g, juce::Rectangle<int> area, double level, bool clipped,
                                    bool framed) const
{
    auto inner = area.reduced (1);

    if (framed)
    {
        g.setColour (outlineColour);
        g.fillRect (area);
        g.setColour (windowBackgroundColour);
        g.fillRect (inner);
    }

    if (inner.isEmpty())
        return;

    const auto horizontal = area.getHeight() < area.getWidth();
    const auto proportion = getLevelBarProportion (level);
    auto bar = inner.toFloat();

    g.setColour (greenColour);
    g.fillRect (horizontal ? bar.removeFromLeft (bar.getWidth() * proportion)
                           : bar.removeFromBottom (bar.getHeight() * proportion));

    if (clipped)
    {
        g.setColour (juce::Colours::red);
        g.fillRect (horizontal ? inner.removeFromRight (clipMarkThickness) : inner.removeFromTop (clipMarkThickness));
    }
}

//==============================================================================
// Knobs and the value bubble

void BaseLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float position,
                                        float startAngle, float endAngle, juce::Slider& slider)
{
    constexpr float ringProportion = 0.7f;
    constexpr int largestPlainKnob = 12;
    const juce::Colour disabledColour (0x80808080);

    const auto radius = (float) (std::min (width / 2, height / 2) - 2);
    const auto centre = juce::Rectangle<int> (x, y, width, height).toFloat().getCentre();
    const auto box = juce::Rectangle<float> (2.0f * radius, 2.0f * radius).withCentre (centre);
    const auto angle = startAngle + position * (endAngle - startAngle);
    const auto enabled = slider.isEnabled();
    const auto hot = enabled && slider.isMouseOverOrDragging();
    const auto toCentre = juce::AffineTransform::rotation (angle).translated (centre);

    g.setColour (enabled ? accentColour.withAlpha (hot ? 1.0f : 0.7f) : disabledColour);

    if (radius <= (float) largestPlainKnob)
    {
        // A ring with a line from the centre, for knobs too small to show a filled arc.
        const auto diameter = 2.0f * radius;

        juce::Path ring, knob;
        ring.addEllipse (-0.4f * diameter, -0.4f * diameter, 0.8f * diameter, 0.8f * diameter);
        juce::PathStrokeType (0.1f * diameter).createStrokedPath (knob, ring);
        knob.addLineSegment ({ 0.0f, 0.0f, 0.0f, -radius }, 0.2f * diameter);
        g.fillPath (knob, toCentre);
        return;
    }

    juce::Path filled;
    filled.addPieSegment (box, startAngle, angle, ringProportion);
    g.fillPath (filled);

    const auto hub = radius * 0.2f;

    juce::Path pointer;
    pointer.addTriangle (-hub, 0.0f, 0.0f, -radius * ringProportion * 1.1f, hub, 0.0f);
    pointer.addEllipse (-hub, -hub, 2.0f * hub, 2.0f * hub);
    g.fillPath (pointer, toCentre);

    juce::Path track;
    track.addPieSegment (box, startAngle, endAngle, ringProportion);
    track.closeSubPath();
    g.setColour (enabled ? outlineColour : disabledColour);
    g.strokePath (track, juce::PathStrokeType (enabled ? (hot ? 2.0f : 1.2f) : 0.3f));
}

int BaseLookAndFeel::getSliderPopupPlacement (juce::Slider&)
{
    using Bubble = juce::BubbleComponent;
    return Bubble::above | Bubble::below | Bubble::left | Bubble::right;
}

} // namespace cmn
