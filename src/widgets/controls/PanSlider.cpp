#include "widgets/controls/PanSlider.h"

#include "widgets/ComponentUtils.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace cmn
{

namespace
{
constexpr double fullyRight = 100.0;
}

PanSlider::PanSlider() : CenteredRotarySlider (fullyRight, 1.0)
{
    setTextValueSuffix (" %");

    forwardSliderChanges (*this, listeners, dragStartValue, &PanSlider::getPan, &Listener::panSliderValueChanged,
                          &Listener::panSliderDragStarted, &Listener::panSliderDragEnded);
}

void PanSlider::addListener (Listener* listener)
{
    if (listener != nullptr)
        listeners.add (listener);
}

juce::String PanSlider::getTextFromValue (double value)
{
    return juce::translate ("Pan: ") + CenteredRotarySlider::getTextFromValue (value);
}

juce::Colour PanSlider::getValueColour (bool) const
{
    const auto green = currentLookAndFeel().greenColour;
    return isMouseButtonDown() ? green : green.darker (0.25f);
}

} // namespace cmn
