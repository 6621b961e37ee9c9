#include "ui/params/VyrParamNumControl.h"

#include "ui/params/KnobPainter.h"
#include "ui/params/PopupDisplayComponent.h"
#include "ui/params/VyrParamEditorBase.h"
#include "ui/params/VyrParamNumControlLabel.h"
#include "widgets/ComponentUtils.h"
#include "widgets/look/BaseLookAndFeel.h"

#include "res/Images.h"

namespace vyr
{

namespace
{
/** There is one bubble in the whole program. This is the control that opened it. */
juce::Component::SafePointer<VyrParamNumControl> lastPressed;
} // namespace

VyrParamNumControl::VyrParamNumControl()
    : Slider (RotaryHorizontalVerticalDrag, NoTextBox),
      face (res::knobFace),
      textBoxFont (cmn::currentLookAndFeel().baseFont)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    onValueChange = [this]
    { cmn::callListeners (*this, listeners, &Listener::numControlValueChanged, std::ref (*this)); };
}

VyrParamNumControl::~VyrParamNumControl()
{
    if (lastPressed == this)
        lastPressed = nullptr;
}

void VyrParamNumControl::startedDragging()
{
    cmn::callListeners (*this, listeners, &Listener::numControlDragStarted, std::ref (*this));
}

void VyrParamNumControl::stoppedDragging()
{
    cmn::callListeners (*this, listeners, &Listener::numControlDragEnded, std::ref (*this));
}

double VyrParamNumControl::getPosition() const
{
    const auto range = getRange();
    return range.isEmpty() ? 0.0 : (getValue() - range.getStart()) / range.getLength();
}

//==============================================================================
juce::String VyrParamNumControl::getTextFromValue (double value, bool withSuffix)
{
    if (nameOfValue != nullptr)
        if (auto name = nameOfValue (value); name.isNotEmpty())
            return name;

    const auto suffix = withSuffix ? getTextValueSuffix() : juce::String();

    if (const auto decimals = getNumDecimalPlacesToDisplay(); decimals > 0)
    {
        // Steps of a tenth can add up to just below zero, which would read "-0.0".
        const auto isZero = std::abs (value) < 0.5 * std::pow (10.0, -decimals);
        return juce::String (isZero ? 0.0 : value, decimals) + suffix;
    }

    const auto whole = juce::roundToInt (value);
    return juce::String (oneBasedDisplay && whole >= 0 ? whole + 1 : whole) + suffix;
}

double VyrParamNumControl::getValueFromText (const juce::String& text)
{
    const auto typed = Slider::getValueFromText (text);
    return oneBasedDisplay && std::nearbyint (typed) >= 0.0 ? typed - 1.0 : typed;
}

void VyrParamNumControl::setTextBoxFont (const juce::Font& font, float widthFactor, float heightFactor)
{
    const auto letter = cmn::measureLetterWidth (font);

    textBoxFont = font;
    setTextBoxStyle (TextBoxRight, false, juce::roundToInt (letter * widthFactor),
                     juce::roundToInt (letter * heightFactor));

    if (textBox != nullptr)
        textBox->setFont (font);
}

void VyrParamNumControl::hideTextBox()
{
    setTextBoxStyle (NoTextBox, false, 0, 0);
}

void VyrParamNumControl::hideTextBoxSuffix()
{
    textBoxShowsSuffix = false;
    updateText();
}

std::unique_ptr<juce::Label> VyrParamNumControl::createTextBox()
{
    auto label = std::make_unique<VyrParamNumControlLabel>();
    label->setFont (textBoxFont);
    textBox = label.get();
    return label;
}

void VyrParamNumControl::setTooltip (const juce::String& text)
{
    Slider::setTooltip (text);

    if (textBox != nullptr)
        textBox->setTooltip (text);
}

//==============================================================================
juce::Slider::SliderLayout VyrParamNumControl::getSliderLayout() const
{
    constexpr int margin = 2, largestFaderThumb = 8;
    auto area = getLocalBounds();
    juce::Rectangle<int> box;

    if (getTextBoxPosition() != NoTextBox)
        box.setSize (std::max (std::min (getTextBoxWidth(), getWidth() - cmn::charWidthUnits (2.0f)), 0),
                     std::min (getTextBoxHeight(), getHeight()));

    const auto gap = box.getHeight() / 2;
    area.removeFromRight (box.getWidth() + gap);

    if (isVertical())
    {
        area.reduce (0, std::min ({ getWidth() / 2, getHeight() / 2, largestFaderThumb }) + margin);
    }
    else
    {
        const auto side = 2 * std::max (std::min (area.getWidth(), area.getHeight()) / 2 - margin, 0);
        area = area.withSizeKeepingCentre (side, side);
    }

    return { area, box.withPosition (area.getRight() + gap, (getHeight() - box.getHeight()) / 2) };
}

void VyrParamNumControl::resized()
{
    closePopup();
    Slider::resized();
}

juce::Colour VyrParamNumControl::getLitColour() const
{
    if (! isEnabled())
        return juce::Colour (0x80808080);

    return arcColour.isTransparent() ? juce::Colour (0xff3ba9ce).withAlpha (0.75f)
                                     : arcColour.brighter (0.7f).withAlpha (0.99f);
}

void VyrParamNumControl::paint (juce::Graphics& g)
{
    if (paintHook && paintHook (g))
        return;

    const KnobPainter knob (g, getSliderLayout().sliderBounds.toFloat(), getRotaryParameters());
    knob.drawScale();

    if (const auto* editor = findParentComponentOfClass<VyrParamEditorBase>();
        editor != nullptr && editor->isEffectOn())
        knob.drawLitArc (getPosition(), bipolar, getLitColour());

    knob.drawFace (face.getImage(), getPosition());
}

//==============================================================================
void VyrParamNumControl::setPopupDisplayEnabled (bool enabled, juce::Component* host)
{
    popupEnabled = enabled;
    popupHost = host;
}

void VyrParamNumControl::closePopup()
{
    popup.reset();
}

void VyrParamNumControl::mouseDown (const juce::MouseEvent& event)
{
    pressWasPassedOn = VyrParamEditorBase::passOnRightPress (event);

    if (pressWasPassedOn)
        return;

    if (isEnabled() && ! getRange().isEmpty())
    {
        if (lastPressed != nullptr)
            lastPressed->closePopup();

        lastPressed = this;

        if (popupEnabled)
            popup = std::make_unique<PopupDisplayComponent> (*this, popupHost);
    }

    Slider::mouseDown (event);
}

void VyrParamNumControl::mouseDrag (const juce::MouseEvent& event)
{
    // The slider has not seen such a press, and would carry on with its previous drag.
    if (! pressWasPassedOn)
        Slider::mouseDrag (event);
}

void VyrParamNumControl::mouseUp (const juce::MouseEvent& event)
{
    if (popup != nullptr)
        popup->hideLater();

    Slider::mouseUp (event);
}

} // namespace vyr
