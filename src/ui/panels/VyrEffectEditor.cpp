#include "ui/panels/VyrEffectEditor.h"

#include "base/AppServices.h"
#include "base/VyrCommands.h"
#include "ui/params/VyrParamEditorBool.h"
#include "ui/params/VyrParamEditorEnum.h"
#include "ui/params/VyrParamEditorMemBlock.h"
#include "ui/params/VyrParamEditorNum.h"
#include "widgets/ComponentUtils.h"

namespace vyr
{

namespace
{
/** Opens the controller assignment of the current preset. */

const juce::Colour popupOutline { 0xFFE28234 };
constexpr float popupOutlineThickness = 2.0f;

std::unique_ptr<VyrControlImageStrip> makeStrip (const panels::ControlPlace& place)
{
    const auto& box = place.drawBox;
    return std::make_unique<VyrControlImageStrip> (place.strip,
                                                   juce::Rectangle (place.x, place.y, place.width, place.height),
                                                   juce::Rectangle (box.x, box.y, box.width, box.height));
}
} // namespace

//==============================================================================
VyrEffectEditor::ImageStripeButton::ImageStripeButton (VyrEffectEditor& ownerPanel, const panels::ControlPlace& where,
                                                       const juce::String& name)
    : Button (name),
      owner (ownerPanel),
      place (where),
      strip (where.strip, {},
             juce::Rectangle (where.drawBox.x, where.drawBox.y, where.drawBox.width, where.drawBox.height))
{
    setOpaque (false);
    setClickingTogglesState (false);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    setWantsKeyboardFocus (false);
}

void VyrEffectEditor::ImageStripeButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    constexpr float highlightedOpacity = 230.0f / 255.0f, disabledOpacity = 128.0f / 255.0f;

    if (! strip.hasImage())
        return;

    // isEnabled() is false too while the panel is disabled.
    const auto enabled = isEnabled();
    const auto frame = enabled ? owner.getButtonFrameIndex (*this, down, getToggleState()) : 0;

    g.setOpacity (! enabled ? disabledOpacity : highlighted ? highlightedOpacity : 1.0f);
    strip.drawFrame (g, frame, getLocalBounds().toFloat());
}

//==============================================================================
VyrEffectEditor::VyrEffectEditor (EffectPanelHost& page, std::shared_ptr<VyrEffectInfo> shown,
                                  const panels::PanelLayout& table, const panels::PanelPicture& unit)
    : host (page),
      effect (std::move (shown)),
      layout (table),
      picture (unit),
      image (unit.image)
{
    setOpaque (false);
}

VyrEffectEditor::~VyrEffectEditor()
{
    if (effectSwitch != nullptr)
        effectSwitch->removeChangeListener (this);

    for (const auto& editor : editors)
        editor->removeChangeListener (this);
}

void VyrEffectEditor::createControls()
{
    using enum panels::PlaceRole;
    const auto switchName = juce::translate ("Effect on/off");

    onOffSwitch = addButton (layout.find (onOff), switchName, [this] { flipEffectSwitch(); });
    onOffLamp = addButton (layout.find (lamp), switchName, [this] { flipEffectSwitch(); });
    addButton (layout.find (assign), juce::translate ("Assign MIDI controllers"),
               [] { cmn::postCommandAsync (commands::controllerAssign); });

    if (auto* menuButton = addButton (layout.find (menu), juce::translate ("Effect menu"), {}))
        menuButton->onClick = [this, menuButton]
        {
            cmn::sendMouseExit (menuButton);
            host.showEffectMenu (*menuButton);
        };

    if ((effectSwitch = host.getEffectSwitch()) != nullptr)
        effectSwitch->addChangeListener (this);

    createParamControls();

    // Over any control's rectangle that reaches under them.
    for (const auto& button : buttons)
        button->toFront (false);

    setShowTooltips (host.areEffectTooltipsShown());
    refreshFromEditors();
}

void VyrEffectEditor::createParamControls()
{
    for (const auto& param : effect->getParams())
    {
        if (param->getKind() == ParamKind::toggle)
            createBoolEditor (param);
        else
            createNumEditor (param);
    }
}

void VyrEffectEditor::refreshFromEditors()
{
    followEffectSwitch();
    refreshParts();
    repaint();
}

void VyrEffectEditor::setShowTooltips (bool show)
{
    for (const auto& editor : editors)
        editor->setShowTooltip (show);

    for (const auto& button : buttons)
        button->setShowTooltip (show);
}

//==============================================================================
VyrEffectEditor::ImageStripeButton* VyrEffectEditor::addButton (const panels::ControlPlace* place,
                                                                const juce::String& name, std::function<void()> onClick)
{
    if (place == nullptr)
        return nullptr;

    auto& button = *buttons.emplace_back (std::make_unique<ImageStripeButton> (*this, *place, name));

    if (onClick != nullptr)
        button.onClick = [target = SafePointer (&button), action = std::move (onClick)]
        {
            cmn::sendMouseExit (target);
            juce::MessageManager::callAsync (
                [target, action]
                {
                    if (target != nullptr)
                        action();
                });
        };

    if (button.hasImage())
        addAndMakeVisible (button);

    return &button;
}

std::shared_ptr<VyrParamEditorBase> VyrEffectEditor::addEditor (std::shared_ptr<VyrParamEditorBase> editor)
{
    const auto* place = layout.findParameter (editor->getParameter()->getIndex());

    editor->setImageStrip (place != nullptr ? makeStrip (*place) : nullptr);
    addAndMakeVisible (*editor);
    editors.push_back (editor);
    host.addPanelEditor (editor);
    return editor;
}

std::shared_ptr<VyrParamEditorBase> VyrEffectEditor::createNumEditor (std::shared_ptr<VyrParamInfo> param)
{
    const auto editor = std::make_shared<VyrParamEditorNum> (std::move (param));
    addEditor (editor);

    auto& control = editor->getControl();
    control.setPopupDisplayEnabled (true, host.getValuePopupParent());
    control.popupOutlineColour = popupOutline;
    control.popupOutlineThickness = popupOutlineThickness;
    editor->applyNumControlStyle (control);
    return editor;
}

std::shared_ptr<VyrParamEditorBase> VyrEffectEditor::createBoolEditor (std::shared_ptr<VyrParamInfo> param)
{
    return addEditor (std::make_shared<VyrParamEditorBool> (std::move (param)));
}

std::shared_ptr<VyrParamEditorBase> VyrEffectEditor::createEnumEditor (std::shared_ptr<VyrParamInfo> param)
{
    return addEditor (std::make_shared<VyrParamEditorEnum> (std::move (param)));
}

std::shared_ptr<VyrParamEditorBase> VyrEffectEditor::createMemBlockEditor (std::shared_ptr<VyrParamInfo> param)
{
    return addEditor (std::make_shared<VyrParamEditorMemBlock> (std::move (param)));
}

void VyrEffectEditor::listenTo (VyrParamEditorBase& editor)
{
    editor.addChangeListener (this);
}

//==============================================================================
bool VyrEffectEditor::isEffectOn() const
{
    if (effectSwitch != nullptr)
        return effectSwitch->isOn();

    return editors.empty() ? effect->isOn() : editors.front()->isEffectOn();
}

int VyrEffectEditor::getStepAt (int position) const
{
    return juce::isPositiveAndBelow (position, (int) editors.size())
               ? editors[(size_t) position]->getParameter()->getStep()
               : 0;
}

int VyrEffectEditor::getStepOfIndex (int modelIndex) const
{
    const auto found = std::ranges::find_if (editors, [modelIndex] (const auto& editor)
                                             { return editor->getParameter()->getIndex() == modelIndex; });
    return found != editors.end() ? (*found)->getParameter()->getStep() : 0;
}

int VyrEffectEditor::getButtonFrameIndex (const ImageStripeButton&, bool isDown, bool isOn) const
{
    return isDown || isOn ? 1 : 0;
}

void VyrEffectEditor::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == effectSwitch.get())
        followEffectSwitch();

    refreshParts();
}

void VyrEffectEditor::followEffectSwitch()
{
    const auto on = isEffectOn();

    for (auto* button : { onOffLamp, onOffSwitch })
        if (button != nullptr)
            button->setToggleState (on, juce::dontSendNotification);
}

void VyrEffectEditor::flipEffectSwitch()
{
    if (effectSwitch != nullptr)
        effectSwitch->flipByUser();
}

//==============================================================================
juce::Rectangle<int> VyrEffectEditor::placeOnPanel (double x, double y, double width, double height,
                                                    juce::Rectangle<int> panel)
{
    const auto toInt = [] (double value)
    {
        return (int) std::clamp (value, (double) std::numeric_limits<int>::min(),
                                 (double) std::numeric_limits<int>::max());
    };
    const auto w = (double) panel.getWidth(), h = (double) panel.getHeight();
    const auto left = std::floor (w * x), top = std::floor (h * y);
    const auto right = std::ceil (w * x + w * width), bottom = std::ceil (h * y + h * height);

    return { toInt (left), toInt (top), toInt (right - left), toInt (bottom - top) };
}

void VyrEffectEditor::resized()
{
    const auto panel = getLocalBounds();

    for (const auto& button : buttons)
        if (button->hasImage())
        {
            const auto& place = button->getPlace();
            button->setBounds (placeOnPanel (place.x, place.y, place.width, place.height, panel));
        }

    for (const auto& editor : editors)
    {
        const auto* strip = editor->getImageStrip();
        const auto& bounds = strip != nullptr ? strip->relativeBounds : juce::Rectangle<double>();

        editor->setBounds (
            strip != nullptr ? placeOnPanel (bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(), panel)
                             : juce::Rectangle<int>());
    }
}

juce::Rectangle<int> VyrEffectEditor::getPictureBounds() const noexcept
{
    constexpr int sizeWithoutPicture = 100;

    if (! image.getImage().isValid())
        return { sizeWithoutPicture, sizeWithoutPicture };

    return { picture.width, picture.height };
}

void VyrEffectEditor::paint (juce::Graphics& g)
{
    if (image.getImage().isValid())
        g.drawImage (image.getImage(), getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
}

} // namespace vyr
