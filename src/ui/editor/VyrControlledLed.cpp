#include "ui/editor/VyrControlledLed.h"

#include "ui/editor/VyrPresetEffectsEditor.h"
#include "widgets/ComponentUtils.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace vyr
{
namespace
{
constexpr juce::uint32 controllerColour = 0xff90ee90, automationColour = 0xffffa07a;
constexpr juce::uint8 restingAlpha = 0xbf;
} // namespace

VyrControlledLed::VyrControlledLed (std::shared_ptr<VyrEffectInfo> record, int paramPosition, bool isControllerMode)
    : ControllerLed (juce::String()),
      effect (std::move (record)),
      paramIndex (paramPosition),
      controllerMode (isControllerMode)
{
    setOpaque (false);
    setWantsKeyboardFocus (false);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    onClick = [this] { openAssignment(); };
    updateState();
}

AssignmentList VyrControlledLed::getList() const noexcept
{
    return controllerMode ? AssignmentList::controller : AssignmentList::automation;
}

bool VyrControlledLed::isControlled (const VyrEffectInfo& record, int paramPosition, bool isControllerMode)
{
    return record.isAssigned (isControllerMode ? AssignmentList::controller : AssignmentList::automation,
                              paramPosition);
}

void VyrControlledLed::updateState()
{
    juce::String text;

    if (effect != nullptr)
    {
        if (const auto entry = effect->getAssignments (getList()).findSlot (paramIndex + 1); entry && entry->key >= 0)
        {
            shownNumber = entry->key + 1;

            // A host knob is named by the host itself, so its lamp needs no tooltip.
            if (controllerMode)
                text = TRANS ("Controller") + ": " + "Control " + juce::String (shownNumber);
        }
    }

    setTooltip (text);
    repaint();
}

juce::String VyrControlledLed::getLabel() const
{
    return juce::String (controllerMode ? "C" : "A") + (shownNumber > 0 ? juce::String (shownNumber) : juce::String());
}

juce::Colour VyrControlledLed::getLabelColour (bool highlighted, bool down) const
{
    return juce::Colour (controllerMode ? controllerColour : automationColour)
        .withAlpha (highlighted || down ? juce::uint8 (0xff) : restingAlpha);
}

void VyrControlledLed::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto& look = cmn::currentLookAndFeel();
    look.drawToggleButton (g, *this, true, highlighted, down, juce::Colours::transparentBlack);

    g.setColour (getLabelColour (highlighted, down));
    g.setFont (look.boldFont.withHeight (juce::jmin (look.boldFont.getHeight(), (float) getHeight())));
    g.drawFittedText (getLabel(), getLocalBounds(), juce::Justification::centred, 1, 0.0f);
}

void VyrControlledLed::openAssignment()
{
    if (effect == nullptr)
        return;

    const auto param = effect->getParam (paramIndex);
    cmn::sendMouseExit (this);

    if (auto* page = findParentComponentOfClass<VyrPresetEffectsEditor>())
        page->showControllerAssignment (param);
}

} // namespace vyr
