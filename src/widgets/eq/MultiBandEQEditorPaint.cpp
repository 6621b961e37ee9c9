#include "widgets/eq/MultiBandEQEditor.h"

namespace cmn
{

namespace
{
constexpr juce::uint32 bandColours[] { 0xff963d97, 0xffff2d55, 0xffff3b30, 0xffff9500, 0xffffcc00,
                                       0xff4cd964, 0xff5ac8fa, 0xff34aadc, 0xff007aff, 0xff5856d6 };

juce::Colour getGridColour()
{
    return currentLookAndFeel().thumbColour;
}
} // namespace

juce::String MultiBandEQEditor::getTypeName (EQBand::Type type)
{
    switch (type)
    {
        case EQBand::Type::lowPass:
            return "L.Pass";
        case EQBand::Type::highPass:
            return "H.Pass";
        case EQBand::Type::bandPass:
            return "Band";
        case EQBand::Type::notch:
            return "Notch";
        case EQBand::Type::allPass:
            return "None";
        case EQBand::Type::lowShelf:
            return "L.Shelf";
        case EQBand::Type::highShelf:
            return "H.Shelf";
        case EQBand::Type::peak:
            return "Peak";
    }

    return {};
}

juce::String MultiBandEQEditor::getLongTypeName (EQBand::Type type)
{
    switch (type)
    {
        case EQBand::Type::lowPass:
            return "Low Pass filter";
        case EQBand::Type::highPass:
            return "High Pass filter";
        case EQBand::Type::bandPass:
            return "Band Pass filter";
        case EQBand::Type::notch:
            return "Notch filter";
        case EQBand::Type::allPass:
            return "All Pass filter";
        case EQBand::Type::lowShelf:
            return "Low Shelf filter";
        case EQBand::Type::highShelf:
            return "High Shelf filter";
        case EQBand::Type::peak:
            return "Peak filter";
    }

    return {};
}

juce::Colour MultiBandEQEditor::getBandColour (int index)
{
    // The standard layouts have no more than ten bands; any further ones go round again.
    return juce::Colour (bandColours[(size_t) std::max (0, index) % std::size (bandColours)]);
}

//==============================================================================
void MultiBandEQEditor::paint (juce::Graphics& g)
{
    const auto& look = currentLookAndFeel();
    g.fillAll (look.windowBackgroundColour);
    g.setFont (look.baseFont);

    g.setColour (look.textColour);
    g.drawText (juce::translate ("EQ Gain"),
                juce::Rectangle (plot.getRight(), (float) toolbar.getBottom(), (float) getWidth() - plot.getRight(),
                                 plot.getY() - (float) toolbar.getBottom()),
                juce::Justification::centred, false);

    paintGrid (g);
    paintColumns (g);
    paintCurves (g);
}

void MultiBandEQEditor::paintGrid (juce::Graphics& g) const
{
    const auto& look = currentLookAndFeel();
    const auto grid = getGridColour();
    const auto gainLeft = (float) gainColumn->getX() - 6.0f, gainRight = (float) gainColumn->getRight() + 6.0f;

    for (int i = 1; i <= gridLines; ++i)
    {
        const auto y = plot.getY() + (float) i * plot.getHeight() / (float) (gridLines + 1);
        const auto isMiddle = i == (gridLines + 1) / 2;
        const auto height = isMiddle ? 2.0f : 1.0f;

        g.setColour (grid.withMultipliedAlpha (isMiddle ? 1.0f : (i % 2 != 0 ? 0.5f : 0.75f)));
        const auto from = isMiddle ? plot.getX() - 10.0f : plot.getX();
        g.fillRect (juce::Rectangle (from, y, plot.getRight() - from, height));
        g.fillRect (juce::Rectangle (gainLeft, y, gainRight - gainLeft, height));
    }

    g.setColour (grid.withMultipliedAlpha (0.5f));

    for (const auto y : { plot.getY(), plot.getBottom() - 1.0f })
        g.fillRect (juce::Rectangle (gainLeft, y, gainRight - gainLeft, 1.0f));

    const auto rowHeight = (float) getRowHeight();
    const auto margin = juce::Rectangle (0.0f, 0.0f, plot.getX(), rowHeight);
    const auto range = juce::String (juce::roundToInt (dbRange)) + "dB";

    g.setColour (look.textColour);
    g.drawText (range, margin.withY (plot.getY()), juce::Justification::centredTop, false);
    g.drawText ("0dB", margin.withCentre ({ plot.getX() * 0.5f, plot.getCentreY() }), juce::Justification::centred,
                false);
    g.drawText ("-" + range, margin.withBottomY (plot.getBottom()), juce::Justification::centredBottom, false);
}

void MultiBandEQEditor::paintColumns (juce::Graphics& g) const
{
    const auto& look = currentLookAndFeel();
    const auto grid = getGridColour();
    const auto fontHeight = look.baseFont.getHeight();
    constexpr float minorAlphas[] { 0.25f, 0.5f, 0.25f };

    const auto drawEdge = [&] (float x, float labelCentre, float labelWidth, double frequency)
    {
        g.setColour (grid);
        g.fillRect (juce::Rectangle (x, plot.getY(), 1.0f, plot.getHeight() + 10.0f));
        g.setColour (look.textColour);
        g.drawText (
            juce::String::formatted ("%gHz", frequency),
            juce::Rectangle (labelCentre - labelWidth * 0.5f, plot.getBottom() + 10.0f, labelWidth, 1.2f * fontHeight),
            juce::Justification::centred, false);
    };

    for (size_t i = 0; i < bandColumns.size(); ++i)
    {
        const auto& column = *bandColumns[i];
        const auto bounds = column.getBounds().toFloat();

        g.setColour (column.getHandleColour());
        g.fillRect (juce::Rectangle (bounds.getX(), plot.getBottom() - 2.0f, bounds.getWidth(), 3.0f));

        drawEdge (bounds.getX(), bounds.getX(), bounds.getWidth(), column.getSpanLow());

        for (size_t line = 0; line < column.getMinorLines().size(); ++line)
        {
            g.setColour (grid.withMultipliedAlpha (minorAlphas[std::min (line, std::size (minorAlphas) - 1)]));
            g.fillRect (juce::Rectangle (column.getMinorLines()[line], plot.getY(), 1.0f, plot.getHeight()));
        }

        if (i + 1 == bandColumns.size())
            drawEdge (bounds.getRight() - 1.0f, bounds.getRight(), bounds.getWidth(), column.getSpanHigh());
    }

    g.setColour (grid);
    g.drawText (juce::translate ("Drag a control point to change params, scroll over a band to change its Q."),
                getLocalBounds().toFloat().removeFromBottom (1.2f * fontHeight), juce::Justification::centred, false);
}

juce::Path MultiBandEQEditor::traceCurve (const std::function<double (double)>& magnitudeDb) const
{
    juce::Path curve;
    curve.startNewSubPath (plot.getX(), gainToY (magnitudeDb (lowestFrequency)));

    for (auto x = plot.getX() + 1.0f; x < plot.getRight(); x += 1.0f)
        curve.lineTo (x, gainToY (magnitudeDb (xToFrequency (x))));

    return curve;
}

void MultiBandEQEditor::paintCurves (juce::Graphics& g)
{
    if (plot.isEmpty() || bandCount == 0)
        return;

    juce::Graphics::ScopedSaveState clip (g);
    g.reduceClipRegion (plot.toNearestInt());

    if (juce::isPositiveAndBelow (hoverBand, bandCount))
    {
        if (bandCurve.isEmpty())
            bandCurve = traceCurve ([this] (double f) { return toDb (eq->getBandMagnitude (hoverBand, f)); });

        g.setColour (getBandColour (hoverBand).withAlpha ((juce::uint8) 0x80));
        g.strokePath (bandCurve, juce::PathStrokeType (2.0f));
    }

    if (totalCurve.isEmpty())
        totalCurve = traceCurve ([this] (double f) { return getTotalMagnitudeDb (f); });

    g.setColour (curveColour);
    g.strokePath (totalCurve, juce::PathStrokeType (3.0f));
}

} // namespace cmn
