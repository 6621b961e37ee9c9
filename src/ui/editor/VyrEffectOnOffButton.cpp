#include "ui/editor/VyrEffectOnOffButton.h"

#include "base/ResourceImage.h"
#include "res/Images.h"
#include "ui/editor/VyrPresetEffectsEditor.h"
#include "widgets/look/DrawUtils.h"

namespace vyr
{

namespace
{
/** The two bands below the switch, the lowest empty and the other for the LED, in text lines. */
constexpr float bandHeightUnits = 0.65f;
} // namespace

VyrEffectOnOffButton::OnOffButton::OnOffButton (VyrEffectOnOffButton& ownerToUse) : owner (ownerToUse)
{
    setClickingTogglesState (true);
    setWantsKeyboardFocus (false);
    setOpaque (false);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    onClick = [this]
    {
        if (owner.changeAction)
            owner.changeAction();

        owner.repaint();
    };
}

void VyrEffectOnOffButton::OnOffButton::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
        owner.mouseDown (e.getEventRelativeTo (&owner));
    else
        SwitchButton::mouseDown (e);
}

void VyrEffectOnOffButton::OnOffButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    owner.paintSwitch (g, highlighted, down);
}

//==============================================================================
VyrEffectOnOffButton::VyrEffectOnOffButton (ParamEditorHost& host) : ledHost (host)
{
    setOpaque (false);
    addAndMakeVisible (onOffSwitch);
    onOffSwitch.addListener (this);
    switchImage = cmn::loadImageResource (res::effectFootswitch);
    lampImage = cmn::loadImageResource (res::effectSwitchLamp);

    if (switchImage.isValid())
        switchFrame = { switchImage.getWidth(), switchImage.getHeight() / numSwitchFrames };
}

VyrEffectOnOffButton::~VyrEffectOnOffButton()
{
    onOffSwitch.removeListener (this);
}

void VyrEffectOnOffButton::setOn (bool on, juce::NotificationType notification)
{
    onOffSwitch.setToggleState (on, notification);
    sendChangeMessage();
    repaint();
}

void VyrEffectOnOffButton::flipByUser()
{
    // As a click: the toggle, the listeners' change message, then the change action.
    onOffSwitch.triggerClick();
}

void VyrEffectOnOffButton::buttonClicked (juce::Button* button)
{
    if (button == &onOffSwitch)
        sendChangeMessage();
}

int VyrEffectOnOffButton::getSwitchFrame (bool on, bool highlighted, bool down) noexcept
{
    return (on ? onFrame : offFrame) + (highlighted || down ? 1 : 0) + (down ? 1 : 0);
}

void VyrEffectOnOffButton::updateControllerLed()
{
    // Made again each time: the button shows one effect after another, and a LED reads the effect it was made for.
    const auto position = VyrEffectInfo::onOffPosition;
    controllerLed = effect != nullptr ? ledHost.createControllerLed (effect, position) : nullptr;
    automationLed = effect != nullptr ? ledHost.createAutomationLed (effect, position) : nullptr;

    for (auto* led : { controllerLed.get(), automationLed.get() })
    {
        if (led != nullptr)
        {
            addAndMakeVisible (*led);
            led->updateState();
        }
    }

    resized();
}

void VyrEffectOnOffButton::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
        if (auto* page = findParentComponentOfClass<VyrPresetEffectsEditor>())
            page->showParamMenu (nullptr);
}

void VyrEffectOnOffButton::resized()
{
    auto area = getLocalBounds();
    const auto band = cmn::textHeightUnits (bandHeightUnits);
    area.removeFromBottom (juce::jmin (area.getHeight(), band));
    const auto ledBand = area.removeFromBottom (juce::jmin (band, area.getHeight()));

    // The controller's LED, and the knob's after a third of the height, or in the controller's place without one.
    const auto b = ledBand.getHeight();
    const auto g = juce::roundToInt (1.25 * b);
    auto offset = juce::jmin ((b / 3 + 2 * g) / 2, ledBand.getWidth());

    for (auto* led : { controllerLed.get(), automationLed.get() })
    {
        if (led == nullptr)
            continue;

        const auto width = juce::jmin (g, ledBand.getWidth() - offset);
        led->setBounds (ledBand.getX() + offset, ledBand.getY(), width, b);
        offset = juce::jmin (offset + width + b / 3, ledBand.getWidth());
    }

    if (switchFrame.isEmpty())
    {
        switchBounds = {};
        return;
    }

    auto scale = (float) area.getWidth() / (float) switchFrame.getWidth();

    if (juce::roundToInt ((float) switchFrame.getHeight() * scale) > area.getHeight())
        scale = (float) area.getHeight() / (float) switchFrame.getHeight();

    const auto w = juce::roundToInt ((float) switchFrame.getWidth() * scale);
    const auto h = juce::roundToInt ((float) switchFrame.getHeight() * scale);
    switchBounds = { area.getX() + (area.getWidth() - w) / 2, area.getY() + (area.getHeight() - h) / 2, w, h };
    onOffSwitch.setBounds (switchBounds);
}

void VyrEffectOnOffButton::paint (juce::Graphics& g)
{
    if (switchBounds.isEmpty() || ! lampImage.isValid())
        return;

    const auto lampHeight = lampImage.getHeight() / 2;
    g.drawImage (lampImage, switchBounds.getX(), switchBounds.getBottom(), switchBounds.getWidth(), lampHeight, 0,
                 isOn() ? 0 : lampHeight, lampImage.getWidth(), lampHeight);
}

void VyrEffectOnOffButton::paintSwitch (juce::Graphics& g, bool highlighted, bool down)
{
    if (! switchImage.isValid())
        return;

    auto source = switchFrame.withY (switchFrame.getHeight() * getSwitchFrame (isOn(), highlighted, down));
    cmn::DrawUtils::drawImageFitted (g, switchImage, onOffSwitch.getLocalBounds().toFloat(), source);
}

} // namespace vyr
