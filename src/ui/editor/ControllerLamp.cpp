#include "ui/editor/ControllerLamp.h"

#include "widgets/look/BaseLookAndFeel.h"

namespace vyr
{

ControllerLamp::ControllerLamp (std::shared_ptr<VyrEffectInfo> record, int paramPosition)
    : ControllerLed ({}),
      effect (record),
      position (paramPosition)
{
    setWantsKeyboardFocus (false);
    setInterceptsMouseClicks (false, false);
    updateState();
}

bool ControllerLamp::isControlled (const VyrEffectInfo& record, int paramPosition)
{
    return record.isAssigned (AssignmentList::controller, paramPosition);
}

void ControllerLamp::updateState()
{
    juce::String text;

    if (const auto record = effect.lock())
        if (const auto entry = record->getAssignment (AssignmentList::controller, position);
            isControlled (*record, position))
            text = TRANS ("Control") + " " + juce::String (entry.key + 1);

    setTooltip (text);
    setToggleState (text.isNotEmpty(), juce::dontSendNotification);
    repaint();
}

void ControllerLamp::paintButton (juce::Graphics& g, bool, bool)
{
    if (! getToggleState())
        return;

    const auto side = (float) juce::jmin (getWidth(), getHeight());
    const auto dot = getLocalBounds().toFloat().withSizeKeepingCentre (side, side).reduced (side * 0.15f);
    const auto& look = cmn::currentLookAndFeel();
    g.setColour (look.greenColour);
    g.fillEllipse (dot);
    g.setColour (look.darkTextColour);
    g.drawEllipse (dot, 1.0f);
}

} // namespace vyr
