#include "widgets/eq/EQFilterControl.h"

#include "widgets/eq/MultiBandEQEditor.h"

namespace cmn
{

namespace
{
// The wheel moves a position of 0 to 1, which maps to Q by a skewed law: Q = p^4 * 19.85 + 0.15.
constexpr float qSkew = 0.25f, qMinimum = 0.15f, qMaximum = 20.0f, wheelStep = 0.25f;
constexpr float snapToZeroDb = 0.2f;

/** Each channel scaled by 5/7 towards black, or towards white. */
juce::Colour darker (juce::Colour c)
{
    const auto scale = [] (juce::uint8 value) { return (juce::uint8) (value * 5 / 7); };
    return juce::Colour (scale (c.getRed()), scale (c.getGreen()), scale (c.getBlue()), c.getAlpha());
}

juce::Colour lighter (juce::Colour c)
{
    const auto scale = [] (juce::uint8 value) { return (juce::uint8) (255 - (255 - value) * 5 / 7); };
    return juce::Colour (scale (c.getRed()), scale (c.getGreen()), scale (c.getBlue()), c.getAlpha());
}
} // namespace

EQFilterControl::EQFilterControl (MultiBandEQEditor& owner, int bandIndex)
    : editor (owner),
      index (bandIndex),
      handle (*this)
{
    setInterceptsMouseClicks (false, true);

    if (isOutputGain())
    {
        handleWidth = 16;
    }
    else
    {
        const auto range = editor.getEq().getBandRange (index);
        spanLow = (float) range.getStart();
        spanHigh = std::max (spanLow, (float) range.getEnd());
        readQ();
    }

    handle.setSize (handleWidth, handleHeight);
    addAndMakeVisible (handle);
}

void EQFilterControl::setHandleColour (juce::Colour colour)
{
    handle.colour = colour;
    handle.repaint();
}

float EQFilterControl::qToPosition (double q)
{
    return juce::jlimit (0.0f, 1.0f, std::pow (((float) q - qMinimum) / (qMaximum - qMinimum), qSkew));
}

void EQFilterControl::readQ()
{
    shownQ = (float) editor.getEq().getBandQ (index);
    qPosition = qToPosition (shownQ);
}

void EQFilterControl::updateMinorLines()
{
    minorLines.clear();
    const auto step = (spanHigh - spanLow) / 4.0f;

    for (int i = 1; i <= 3; ++i)
        if (const auto x = editor.frequencyToX (spanLow + (float) i * step);
            (float) getX() < x && x < (float) getRight())
            minorLines.push_back (x);
}

void EQFilterControl::updatePosition()
{
    auto& eq = editor.getEq();
    const auto origin = getPosition().toFloat();

    if (isOutputGain())
    {
        handle.setBounds (0, juce::roundToInt (editor.gainToY (eq.getOutputGainDb()) - origin.y - 0.5f * handleHeight),
                          getWidth(), handleHeight);
        return;
    }

    readQ();
    const auto centre =
        juce::Point (editor.frequencyToX (eq.getBandFrequency (index)), editor.gainToY (eq.getBandGainDb (index)))
        - origin;
    const auto x = juce::roundToInt (centre.x - 0.5f * (float) handleWidth);
    const auto y = juce::roundToInt (centre.y - 0.5f * (float) handleHeight);

    // The handle stays wholly inside its column, as it does while it is dragged.
    handle.setTopLeftPosition (juce::jlimit (0, std::max (0, getWidth() - handleWidth), x),
                               juce::jlimit (0, std::max (0, getHeight() - handleHeight), y));
}

void EQFilterControl::updateTooltip (const juce::String& text)
{
    handle.setTooltip (text);
}

void EQFilterControl::dotMoved()
{
    auto& eq = editor.getEq();
    const auto centre = handle.getBounds().toFloat().getCentre() + getPosition().toFloat();
    const auto limit = MultiBandEQ::getGainLimitDb();

    const auto y = juce::jlimit (editor.gainToY (limit), editor.gainToY (-limit), centre.y);
    auto gain = editor.yToGain (y);

    if (std::abs (gain) < snapToZeroDb)
        gain = 0.0;

    if (isOutputGain())
    {
        eq.setOutputGainDb ((float) gain);
        editor.updateBandInfo (index);
        editor.setPopupText (juce::String (gain, 1) + "dB");
        return;
    }

    const auto x = juce::jlimit (editor.frequencyToX (spanLow), editor.frequencyToX (spanHigh), centre.x);
    const auto frequency = editor.xToFrequency (x);

    // The EQ itself does nothing when both values are what they were.
    eq.setBandFrequencyAndGain (index, frequency, gain);
    editor.updateBandInfo (index);
    editor.curvesChanged();
    editor.repaint();
    editor.setPopupText (juce::String (frequency, 1) + "Hz, " + juce::String (gain, 1) + "dB");
}

void EQFilterControl::wheelMoved (float delta)
{
    if (isOutputGain())
        return;

    auto& eq = editor.getEq();
    qPosition = juce::jlimit (0.0f, 1.0f, qPosition + delta * wheelStep);
    const auto q = std::pow (qPosition, 1.0f / qSkew) * (qMaximum - qMinimum) + qMinimum;

    if ((double) q != eq.getBandQ (index))
        eq.setBandQ (index, q);

    editor.updateBandInfo (index);
    editor.curvesChanged();
    editor.repaint();
    shownQ = (float) eq.getBandQ (index);

    if (! editor.hasPopupFor (*this))
        editor.openPopup (*this);

    editor.hidePopupSoon();
    editor.setPopupText ("Q = " + juce::String (shownQ, 2));
}

void EQFilterControl::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    wheelMoved (wheel.deltaY);
}

//==============================================================================
EQFilterControl::DraggableDot::DraggableDot (EQFilterControl& column)
    : colour (currentLookAndFeel().accentColour),
      owner (column)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    setWantsKeyboardFocus (false);
}

void EQFilterControl::DraggableDot::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();

    if (owner.isOutputGain())
    {
        const auto colours = currentLookAndFeel().getButtonColours (isEnabled(), false, false, pressed, hovered);
        g.setColour (colours.fill);
        g.fillRect (bounds);
        g.setColour (colours.outline.withAlpha ((juce::uint8) 0xcc));
        g.drawRect (bounds, 1.0f);
        return;
    }

    g.setColour (darker (colour));
    g.fillEllipse (bounds);
    g.setColour (pressed ? darker (colour) : hovered ? lighter (colour) : colour);
    g.fillEllipse (bounds.reduced (2.0f));
}

void EQFilterControl::DraggableDot::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();

    if (! owner.isOutputGain())
        owner.editor.setHoverBand (owner.index);
}

void EQFilterControl::DraggableDot::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();

    if (! owner.isOutputGain())
        owner.editor.setHoverBand (-1);
}

void EQFilterControl::DraggableDot::mouseDown (const juce::MouseEvent& event)
{
    pressed = true;
    repaint();
    constrainer.setMinimumOnscreenAmounts (getHeight(), getWidth(), getHeight(), getWidth());
    dragger.startDraggingComponent (this, event);
    owner.editor.openPopup (owner);
}

void EQFilterControl::DraggableDot::mouseDrag (const juce::MouseEvent& event)
{
    dragger.dragComponent (this, event, &constrainer);
    owner.dotMoved();
}

void EQFilterControl::DraggableDot::mouseUp (const juce::MouseEvent&)
{
    pressed = false;
    repaint();
    owner.editor.hidePopupSoon();
}

void EQFilterControl::DraggableDot::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    owner.mouseWheelMove (event, wheel);
}

} // namespace cmn
