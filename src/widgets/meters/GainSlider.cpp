#include "widgets/meters/GainSlider.h"

#include "widgets/ComponentUtils.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace cmn
{

GainSlider::GainSlider (bool horizontal, const juce::String& name, FaderTaper taperToUse)
    : Slider (horizontal ? LinearHorizontal : LinearVertical, NoTextBox),
      taper (taperToUse)
{
    setName (name);
    setRange (0.0, 1.0);
    setScrollWheelEnabled (false);

    forwardSliderChanges (*this, listeners, dragStartDb, &GainSlider::getGainDb, &Listener::gainSliderValueChanged,
                          &Listener::gainSliderDragStarted, &Listener::gainSliderDragEnded);
}

void GainSlider::addListener (Listener* listener)
{
    if (listener != nullptr)
        listeners.add (listener);
}

juce::String GainSlider::getTextFromValue (double position)
{
    // Within a tenth of a decibel either side the fader reads as unity, as its snapping makes it.
    const auto level = taper.gainToDb ((float) position);

    if (std::abs (level) < 0.1)
        return "0 dB";

    const auto text = FaderTaper::toText (level, 1);
    return text == "-inf" ? text : text + " dB";
}

double GainSlider::snapValue (double position, DragMode)
{
    // The tenths either side of 0 dB belong to it, so that it is easy to hit.
    const auto tenths = FaderTaper::toTenths (taper.gainToDb (position));
    return taper.dbToGain (std::abs (tenths) <= 1 ? 0.0 : tenths / 10.0);
}

void GainSlider::mouseDoubleClick (const juce::MouseEvent&)
{
    if (isEnabled())
        postTo (*this, [] (GainSlider& slider)
                { slider.setValue (slider.taper.dbToGain (0.0), juce::sendNotificationAsync); });
}

float GainSlider::getThumbSize()
{
    if (thumbSizeHook)
        return thumbSizeHook (*this);

    return (float) (currentLookAndFeel().getSliderThumbRadius (*this) - BaseLookAndFeel::thumbMargin);
}

void GainSlider::paint (juce::Graphics& g)
{
    const auto size = getThumbSize();
    const auto bounds = getLocalBounds().toFloat();
    const auto start = getPositionOfValue (getValue()) - size * 0.5f;
    auto thumb = isVertical() ? bounds.withY (start).withHeight (size) : bounds.withX (start).withWidth (size);
    const auto dragging = getThumbBeingDragged() == 0;

    if (isVertical())
    {
        g.setColour (currentLookAndFeel().accentColour.withAlpha (0.75f));
        g.fillRect (bounds.reduced (size - 1.0f, 0.0f)
                        .withY (getPositionOfValue (taper.dbToGain (0.0)) - 0.5f)
                        .withHeight (1.0f));
    }

    if (thumbPaintHook)
        thumbPaintHook (g, isVertical(), thumb, isEnabled(), dragging, isMouseOver(), dragging);
    else
        paintDefaultThumb (g, thumb, isEnabled(), dragging, isMouseOver(), dragging);
}

void GainSlider::paintDefaultThumb (juce::Graphics& g, juce::Rectangle<float> thumb, bool enabled, bool draggingOutline,
                                    bool mouseOver, bool draggingFill)
{
    const auto colours =
        currentLookAndFeel().getButtonColours (enabled, false, draggingOutline, draggingFill, mouseOver);

    // At rest the level shows through.
    g.setColour (mouseOver || draggingFill ? colours.fill : colours.fill.withAlpha (0.6f));
    g.fillRect (thumb.toNearestInt());
    g.setColour (colours.outline);
    g.drawRect (thumb.toNearestInt());
}

} // namespace cmn
