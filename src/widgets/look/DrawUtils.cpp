#include "widgets/look/DrawUtils.h"

namespace cmn
{

namespace
{
constexpr int spinnerThickness = 4;
constexpr juce::uint32 spinnerMsPerDegree = 10;
constexpr juce::uint32 degreesPerCycle = 360;
constexpr float spinnerRotationPerCycle = 2.25f * juce::MathConstants<float>::pi;

juce::Rectangle<float> fitCentred (int contentWidth, int contentHeight, juce::Rectangle<float> destination)
{
    auto height = destination.getHeight();
    auto width = (float) contentWidth * height / (float) contentHeight;

    if (width > destination.getWidth())
    {
        width = destination.getWidth();
        height = (float) contentHeight * width / (float) contentWidth;
    }

    return destination.withSizeKeepingCentre (width, height);
}

/** Degrees clockwise from the top. The head runs ahead in the cycle's second quarter; then the tail catches up. */
juce::Range<float> getSpinnerArc (float fraction)
{
    constexpr float restingLength = 22.5f, travel = 315.0f, shortestDrawn = 135.0f;

    const auto degrees = fraction * (float) degreesPerCycle;
    const auto head = degrees + restingLength + travel * std::clamp (fraction * 4.0f - 1.0f, 0.0f, 1.0f);
    const auto tail = degrees + travel * std::max (fraction * 2.0f - 1.0f, 0.0f);

    return { tail, std::max (head, tail + shortestDrawn) };
}
} // namespace

juce::Rectangle<int> DrawUtils::drawImageFitted (juce::Graphics& g, const juce::Image& image,
                                                 juce::Rectangle<float> destination, juce::Rectangle<int>& source)
{
    if (! image.isValid() || destination.isEmpty())
        return {};

    if (source.isEmpty())
        source = image.getBounds();

    source = { std::max (source.getX(), 0), std::max (source.getY(), 0), std::min (source.getWidth(), image.getWidth()),
               std::min (source.getHeight(), image.getHeight()) };

    const auto drawn = fitCentred (source.getWidth(), source.getHeight(), destination).toNearestInt();

    // clang-format off
    g.drawImage (image, drawn.getX(), drawn.getY(), drawn.getWidth(), drawn.getHeight(),
                 source.getX(), source.getY(), source.getWidth(), source.getHeight());
    // clang-format on

    return drawn;
}

juce::Rectangle<int> DrawUtils::drawImageFitted (juce::Graphics& g, const juce::Image& image,
                                                 juce::Rectangle<float> destination)
{
    juce::Rectangle<int> wholeImage;
    return drawImageFitted (g, image, destination, wholeImage);
}

void DrawUtils::drawDrawableFitted (juce::Graphics& g, const juce::Drawable& drawable,
                                    juce::Rectangle<float> destination, float opacity)
{
    if (destination.isEmpty() || drawable.getBounds().isEmpty())
        return;

    const auto fitted = fitCentred (drawable.getWidth(), drawable.getHeight(), destination);
    drawable.drawWithin (g, fitted, juce::RectanglePlacement::stretchToFit, opacity);
}

void DrawUtils::drawSpinner (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour ringColour,
                             juce::Colour arcColour)
{
    const auto side = std::min (area.getWidth(), area.getHeight());
    const auto circle = area.withSizeKeepingCentre (side, side).reduced (spinnerThickness / 2).toFloat();
    const juce::PathStrokeType stroke ((float) spinnerThickness);

    if (! ringColour.isTransparent())
    {
        g.setColour (ringColour);
        g.drawEllipse (circle, stroke.getStrokeThickness());
    }

    const auto degrees = juce::Time::getMillisecondCounter() / spinnerMsPerDegree % degreesPerCycle;
    const auto fraction = (float) degrees / (float) degreesPerCycle;
    const auto arc = getSpinnerArc (fraction);
    const auto radius = circle.getWidth() / 2.0f;

    juce::Path path;
    path.addCentredArc (circle.getCentreX(), circle.getCentreY(), radius, radius, fraction * spinnerRotationPerCycle,
                        juce::degreesToRadians (arc.getStart()), juce::degreesToRadians (arc.getEnd()), true);

    g.setColour (arcColour);
    g.strokePath (path, stroke);
}

juce::AffineTransform DrawUtils::getTextTransform (TextDirection direction, juce::Rectangle<float> area)
{
    constexpr auto quarterTurn = juce::MathConstants<float>::halfPi;

    switch (direction)
    {
        case TextDirection::upwards:
            return juce::AffineTransform::rotation (-quarterTurn).translated (area.getBottomLeft());
        case TextDirection::downwards:
            return juce::AffineTransform::rotation (quarterTurn).translated (area.getTopRight());
        case TextDirection::across:
            break;
    }

    return juce::AffineTransform::translation (area.getTopLeft());
}

} // namespace cmn
