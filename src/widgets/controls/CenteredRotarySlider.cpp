#include "widgets/controls/CenteredRotarySlider.h"

#include "widgets/look/BaseLookAndFeel.h"

namespace cmn
{

namespace
{
constexpr float margin = 2.0f, largestWithoutRing = 10.0f, ringHole = 0.7f;
constexpr auto topAngle = juce::MathConstants<float>::twoPi;
const juce::Colour disabledGrey { 0x80808080 };

/** Both pointers stand on the origin and point up. */
juce::Path createNeedle (float radius)
{
    const auto hub = radius * 0.2f;

    juce::Path needle;
    needle.addTriangle (-hub, 0.0f, 0.0f, -radius * 0.77f, hub, 0.0f);
    needle.addEllipse (-hub, -hub, 2.0f * hub, 2.0f * hub);
    return needle;
}

juce::Path createSmallPointer (float radius)
{
    const auto ring = radius * 0.8f;

    juce::Path pointer;
    pointer.addEllipse (-ring, -ring, 2.0f * ring, 2.0f * ring);
    juce::PathStrokeType (radius * 0.2f).createStrokedPath (pointer, pointer);
    pointer.addLineSegment ({ 0.0f, 0.0f, 0.0f, -radius }, radius * 0.4f);
    return pointer;
}

juce::Colour getPointerColour (bool highlighted)
{
    return currentLookAndFeel().accentColour.withAlpha (highlighted ? 1.0f : 0.7f);
}
} // namespace

CenteredRotarySlider::CenteredRotarySlider (double range, double interval)
    : Slider (RotaryHorizontalVerticalDrag, NoTextBox)
{
    setRange (-range, range, interval);
}

juce::Colour CenteredRotarySlider::getValueColour (bool highlighted) const
{
    return getPointerColour (highlighted);
}

juce::String CenteredRotarySlider::getTextFromValue (double value)
{
    const auto whole = juce::roundToInt (value);
    return (whole > 0 ? "+" : "") + juce::String (whole) + getTextValueSuffix();
}

double CenteredRotarySlider::snapValue (double value, DragMode)
{
    return juce::roundToInt (getInterval()) >= 1 ? juce::roundToInt (value) : value;
}

void CenteredRotarySlider::mouseDoubleClick (const juce::MouseEvent& event)
{
    if (! isEnabled())
        return;

    Slider::mouseDoubleClick (event);
    setValue (0.0, juce::sendNotificationAsync);
}

void CenteredRotarySlider::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    const auto rotary = getRotaryParameters();
    const auto proportion = valueToProportionOfLength (getValue());

    if (customPaint)
    {
        customPaint (g, bounds, rotary, proportion, isEnabled(), isMouseOver(), getThumbBeingDragged() >= 0);
        return;
    }

    const auto radius = std::max (0.0f, std::min (bounds.getWidth(), bounds.getHeight()) * 0.5f - margin);
    const auto angle = juce::jmap ((float) proportion, rotary.startAngleRadians, rotary.endAngleRadians);
    const auto highlighted = isMouseOverOrDragging() && isEnabled();
    const auto hasRing = radius > largestWithoutRing;

    if (hasRing)
        paintRing (g, bounds.withSizeKeepingCentre (2.0f * radius, 2.0f * radius), proportion, angle, highlighted);

    g.setColour (isEnabled() ? getPointerColour (highlighted) : disabledGrey);
    g.fillPath (hasRing ? createNeedle (radius) : createSmallPointer (radius),
                juce::AffineTransform::rotation (angle).translated (bounds.getCentre()));
}

void CenteredRotarySlider::paintRing (juce::Graphics& g, juce::Rectangle<float> square, double proportion, float angle,
                                      bool highlighted) const
{
    const auto& look = currentLookAndFeel();
    const auto rotary = getRotaryParameters();

    juce::Path track;
    track.addPieSegment (square, rotary.startAngleRadians, rotary.endAngleRadians, ringHole);
    g.setColour (look.controlBackgroundColour);
    g.fillPath (track);

    if (proportion != 0.5)
    {
        juce::Path value;
        value.addPieSegment (square, std::min (angle, topAngle), std::max (angle, topAngle), ringHole);
        g.setColour (isEnabled() ? getValueColour (highlighted) : disabledGrey);
        g.fillPath (value);
    }

    g.setColour (isEnabled() ? look.outlineColour : disabledGrey);
    g.strokePath (track, juce::PathStrokeType (isEnabled() ? 1.2f : 0.3f));
}

} // namespace cmn
