#include "ui/params/KnobPainter.h"

#include "widgets/look/BaseLookAndFeel.h"
#include "widgets/look/DrawUtils.h"

namespace vyr
{

namespace
{
juce::Rectangle<float> circleAround (juce::Point<float> centre, float radius)
{
    return juce::Rectangle<float> (2.0f * radius, 2.0f * radius).withCentre (centre);
}
} // namespace

KnobPainter::KnobPainter (juce::Graphics& graphics, juce::Rectangle<float> area,
                          const juce::Slider::RotaryParameters& rotary)
    : g (graphics),
      side (std::min (area.getWidth(), area.getHeight())),
      radius (std::max (0.49f * side - 2.0f, 0.0f)),
      square (area.withSizeKeepingCentre (side, side)),
      sweep (rotary.startAngleRadians, rotary.endAngleRadians)
{
}

float KnobPainter::getAngle (double position) const noexcept
{
    return sweep.getStart() + (float) position * sweep.getLength();
}

juce::AffineTransform KnobPainter::turnTo (float angle) const noexcept
{
    return juce::AffineTransform::rotation (angle).translated (square.getCentre());
}

juce::Path KnobPainter::createMarks (juce::Range<float> span, float hole) const
{
    // A mark is twice as wide as a gap, and the scale starts and ends with one.
    constexpr int numMarks = 31;
    const auto gap = sweep.getLength() / (3 * numMarks - 1);
    const auto circle = circleAround (square.getCentre(), 0.99f * radius);
    juce::Path marks;

    for (int i = 0; i < numMarks; ++i)
    {
        const auto start = sweep.getStart() + 3.0f * gap * (float) i;

        if (const auto mark = span.getIntersectionWith ({ start, start + 2.0f * gap }); ! mark.isEmpty())
            marks.addPieSegment (circle, mark.getStart(), mark.getEnd(), hole);
    }

    return marks;
}

void KnobPainter::drawScale() const
{
    constexpr float ringOverhang = 0.05f, ringHole = 0.5f, markHole = 0.8f;

    juce::Path ring;
    ring.addPieSegment (square, sweep.getStart() - ringOverhang, sweep.getEnd() + ringOverhang, ringHole);
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.fillPath (ring);

    g.setColour (cmn::currentLookAndFeel().outlineColour.withAlpha (0.5f));
    g.fillPath (createMarks (sweep, markHole));

    juce::Path endDot;
    endDot.addEllipse (juce::Rectangle (-0.075f, -1.2f, 0.15f, 0.15f) * radius);
    g.setColour (juce::Colours::white.withAlpha (0.5f));

    for (const auto angle : { sweep.getStart(), sweep.getEnd() })
        g.fillPath (endDot, turnTo (angle));
}

void KnobPainter::drawLitArc (double position, bool fromTheTop, juce::Colour colour) const
{
    constexpr float deadZoneAtTop = 0.015f, markHole = 0.82f, edgeThickness = 0.017f;
    const auto span = juce::Range<float>::between (getAngle (fromTheTop ? 0.5 : 0.0), getAngle (position));

    if (fromTheTop && span.getLength() < deadZoneAtTop)
        return;

    const auto marks = createMarks (span, markHole);
    g.setColour (colour);
    g.fillPath (marks);
    g.setColour (colour.darker (0.6f));
    g.strokePath (marks, juce::PathStrokeType (edgeThickness * side));
}

void KnobPainter::drawFace (const juce::Image& face, double position) const
{
    g.setOpacity (1.0f);
    cmn::DrawUtils::drawImageFitted (g, face, square.getProportion (juce::Rectangle (0.132f, 0.138f, 0.74f, 0.74f)));

    juce::Path pointer;
    pointer.addRectangle (juce::Rectangle<float>::leftTopRightBottom (-0.075f, -0.52f, 0.075f, -0.0325f) * radius);
    g.setColour (juce::Colour (0xff202020));
    g.fillPath (pointer, turnTo (getAngle (position)));
}

} // namespace vyr
