#include "ui/params/VyrParamBoolControl.h"

#include "ui/params/VyrParamEditorBase.h"
#include "widgets/look/DrawUtils.h"

#include "res/Images.h"

namespace vyr
{

VyrParamBoolControl::VyrParamBoolControl (bool offOn) : lever (offOn ? res::offOnSwitch : res::twoWaySwitch)
{
    setWantsKeyboardFocus (false);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void VyrParamBoolControl::mouseDown (const juce::MouseEvent& event)
{
    pressWasPassedOn = VyrParamEditorBase::passOnRightPress (event);

    if (! pressWasPassedOn)
        ToggleButton::mouseDown (event);
}

void VyrParamBoolControl::mouseDrag (const juce::MouseEvent& event)
{
    // A drag would push the button down after all.
    if (! pressWasPassedOn)
        ToggleButton::mouseDrag (event);
}

void VyrParamBoolControl::paintButton (juce::Graphics& g, bool highlighted, bool)
{
    const auto* editor = findParentComponentOfClass<VyrParamEditorBase>();
    const auto bounds = getLocalBounds().toFloat();

    if (editor != nullptr && editor->hasStripImage())
    {
        g.setOpacity (highlighted && isEnabled() ? 0.9f : 1.0f);
        editor->getImageStrip()->drawFrame (g, getToggleState() ? 1 : 0, bounds);
        return;
    }

    // The frames are on and off, then the same with the lights out.
    const auto lit = editor != nullptr && editor->isEffectOn();
    const auto frame = (lit ? 0 : 2) + (getToggleState() ? 0 : 1);
    juce::Rectangle source (0, frame * lever.getFrameHeight(), lever.getFrameWidth(), lever.getFrameHeight());

    cmn::DrawUtils::drawImageFitted (g, lever.getImage(), bounds, source);
}

} // namespace vyr
